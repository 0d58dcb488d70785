// Preparing a world for the game: content loaded and registered.
#pragma once

#include <iosfwd>
#include <string>

#include "app/options.h"

namespace sky {
class World;
}

namespace sky::app {

/// Folder of the game's content: --content-dir, else the content next to the executable's
/// source tree or installed data.
std::string contentFolder(const Options& opt);
/// Loads the content catalogue into the world (templates, scenes); false with `error` on bad data.
bool setupWorld(World& world, const Options& opt, std::string& error);
/// Applies the command line's choices that live in the profile (the language) to the loaded
/// profile, in memory; a later save point stores them like any choice made in the game.
void applyProfileOptions(World& world, const Options& opt);
/// Checks every content file; prints every error; returns the exit code (0 when clean).
int validateContent(const Options& opt, std::ostream& out);
/// Prints every object of the world with its components and fields.
void dumpWorld(const World& world, std::ostream& out);

}  // namespace sky::app
