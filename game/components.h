// The game's registration list: every component class the game defines, for creation by name
// from data. docs/components.md lists each data name with its class and file.
#pragma once

/// Registers every component of the game and the game's rules for scenes. Call it (after
/// sky::registerEngineComponents) before building worlds from the game's content; calling it
/// again changes nothing.
void registerGameComponents();
