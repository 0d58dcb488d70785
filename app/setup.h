// Preparing a world for the game: content loaded and registered.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/options.h"

#include "engine/core/world.h"

namespace sky::app {

/// Folder of the game's content: --content-dir, else the content next to the executable's
/// source tree or installed data.
std::string contentFolder(const Options& opt);
/// Loads the content catalogue into the world (templates, scenes); false with `error` on bad data.
bool setupWorld(World& world, const Options& opt, std::string& error);
/// True when the options play the game in a window (the only runs that use the player's own
/// data folder).
bool playsInWindow(const Options& opt);
/// The world settings of the options: the seed, and the data folder (--data-dir; else the user's
/// data folder for play in a window and a scratch folder, removed afterwards, for every other run).
WorldConfig worldConfig(const Options& opt);
/// The scene the game starts in: --scene, else the start-up scene "LOGO", else stage 1.
std::string startScene(const Options& opt, const World& world);
/// The device's preferred languages for the options: the tag of --language when given (a session
/// in that language), else --locale, else the system's for play in a window, else none (headless
/// runs and tests never depend on the machine).
std::vector<std::string> deviceLocales(const Options& opt);
/// Prepares a world as the game starts it: content, log echo, developer mode, the persistent
/// objects a stage needs, the start scene and the profile choices of the command line. False
/// with `error` when the content is broken or the scene unknown.
bool startWorld(World& world, const Options& opt, std::string& error);
/// Applies the command line's choices that live in the profile (the language, and the stage it
/// starts as the chosen stage) to the loaded profile, in memory; a later save point stores them
/// like any choice made in the game.
void applyProfileOptions(World& world, const Options& opt);
/// Checks every content file; prints every error; returns the exit code (0 when clean).
int validateContent(const Options& opt, std::ostream& out);
/// Prints every object of the world with its components and fields.
void dumpWorld(const World& world, std::ostream& out);

}  // namespace sky::app
