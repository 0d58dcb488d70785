// The engine's registration list: every component class the engine defines, for creation by
// name from data.
#pragma once

namespace sky {

/// Registers the engine's components (display, contact volumes, pools). Call it before building
/// worlds from data; calling it again changes nothing.
void registerEngineComponents();

}  // namespace sky
