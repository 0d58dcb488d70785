// Entry points of the desktop front end: the window and its frame loop, offscreen drawing and
// screenshots, and the front end's own demo scene.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace sky {
class World;
}
namespace sky::gfx {
struct Frame;
class FontAtlas;
}  // namespace sky::gfx

namespace sky::frontend {

/// A pointer or key event offered to the app's own layer over the game (a replay viewer's bar).
struct WindowEvent {
  enum class Kind { Press, Move, Release, Key };
  Kind kind = Kind::Move;
  /// Where the pointer is on the reference screen (pixels, origin bottom-left).
  Vec2 position{0};
  /// The key of a Key event.
  enum class KeyName { Other, Space, Left, Right, Up, Down, Back, Restart } key = KeyName::Other;
};

/// How the window opens.
struct WindowOptions {
  std::string title = "Skyfold";
  /// Full screen on the desktop's display (the picture keeps its portrait shape).
  bool fullscreen = false;
  /// Wait for the display's refresh between frames where the driver allows it.
  bool vsync = true;
  /// Open the audio device and play the sound players.
  bool audio = true;
  /// Stop after this many frame ticks (0: run until the window closes or the game quits).
  int64_t maxFrames = 0;
  /// The pointer is driven by the app (an autoplay pilot in `beforeTick`), not by mouse or touch.
  bool autoplay = false;
  /// Content folder whose sounds and music the window plays; empty: the generated demo sounds.
  std::string contentDir;
  /// Called before each tick (after the devices' input is set), e.g. to script the pointer.
  std::function<void(World&)> beforeTick;
  /// Called after each tick (the stage recorder).
  std::function<void(World&)> afterTick;
  /// When set, the window runs no ticks of its own: each frame it calls this with the real time
  /// since the last one, and draws and plays the world it returns (which may be a new one, as
  /// after a replay viewer's seek; the old one's sounds are dropped). The world the window was
  /// given, or the last one returned, must live until the next call: only this call replaces it.
  std::function<World&(double realSeconds)> driveFrame;
  /// When set, `driveFrame` is used only for frames for which this says true; the other frames
  /// run the window's own ticks on the last world (the game's, while a viewer is not shown).
  std::function<bool()> appDrives;
  /// When set, sees each pointer and key event first; true when it took it from the game.
  std::function<bool(const WindowEvent&)> onEvent;
  /// When set, adds interface quads over each built frame (drawn last).
  std::function<void(gfx::Frame&, gfx::FontAtlas&)> overlay;
  /// Draw the developer panel of the scene (the game runs with --dev).
  bool devPanel = false;
};

/// Opens the portrait window and runs the world at its fixed 1/90 s tick until the window is
/// closed or the game asks to quit (`Platform::exit`; never in a browser page, where the window
/// turns leaving off). Escape and a phone's back key reach the game as its back key
/// (`Key::Escape`). Returns the process exit code (0 on a normal quit).
int runWindowed(World& world, const WindowOptions& options = {});

/// The system's preferred languages as locale tags ("en-US", "zh-Hant_TW"), most preferred
/// first: SDL's preferred locales (on the desktop the locale settings of the environment, in a
/// browser navigator.languages); empty when the system says nothing.
std::vector<std::string> preferredLocales();

/// Draws the world's current state offscreen (no display needed) at w × h pixels into `rgba`
/// (rows from the top, 4 bytes a pixel). False when no offscreen GL could be created.
bool renderOffscreen(World& world, int w, int h, std::vector<uint8_t>& rgba);

/// Draws the world's current state offscreen and writes it as a PNG file. False on failure (the
/// reason goes to the world's log).
bool renderScreenshot(World& world, const std::string& png, int w, int h);

/// Whether offscreen GL can be had on this machine (creates the context on first use).
bool offscreenAvailable();

/// Frees the offscreen context and everything drawn with it (optional; also done at exit).
void releaseOffscreen();

/// Registers the scene "FRONTEND_TEST": a moving mesh, a text line in each of the five languages,
/// a fill bar, a line drawing, particles and sounds, reacting to the pointer.
void registerFrontendTestScene(World& world);

}  // namespace sky::frontend
