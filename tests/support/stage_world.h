// A stage of the game's own content, started as the game starts it, for tests that play it
// through the pointer: touches, swipes, and looks at what the screen shows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/world.h"

namespace e2e {

/// A world running a stage scene with a scratch profile.
struct StageWorld {
  sky::World w;
  /// Starts `scene`; `args` are further command-line options ("--hard", "--language", "1").
  explicit StageWorld(const std::string& scene, std::vector<const char*> args = {});
  /// The object at a path of names, active or not ("MISSION_CLEAR/UI/PANEL"): the first name is a
  /// root, or else any object of the scene by that name.
  sky::GameObject* at(std::string_view path) const;
  /// Screen point (reference pixels) of a world point under the main camera.
  sky::Vec2 onScreen(sky::Vec3 world) const;
  /// Holds the pointer at `p` for one frame.
  void hold(sky::Vec2 p);
  /// Lifts the pointer at `p` for one frame.
  void lift(sky::Vec2 p);
  /// A touch at `p`: down one frame, up the next.
  void tap(sky::Vec2 p);
  /// Drags from `from` to `to` over `frames` frames, then lifts.
  void swipe(sky::Vec2 from, sky::Vec2 to, int frames);
  /// Runs `seconds` of real time.
  void runSeconds(float seconds) { w.runSeconds(seconds); }
};

}  // namespace e2e
