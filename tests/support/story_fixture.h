// Shared pieces of the story tests: a quiet world with the profile (for the language), a stage
// camera rig, helpers that step game time, and the shipped game over a scratch data folder.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "game/core/player_data.h"

namespace st {

/// A world over a temporary data folder with the profile singleton and a quiet log.
class StoryWorld {
 public:
  StoryWorld();
  sky::World& w() { return world_; }
  PlayerData& profile();

  /// Runs frames until `seconds` more of game time have passed.
  void runGame(float seconds);
  /// Runs frames until `done()` holds or `maxSeconds` of game time pass; true when it holds.
  bool runUntil(const std::function<bool()>& done, float maxSeconds);
  double now() const { return world_.time().time; }
  /// Number of log lines that contain `part`.
  int logged(std::string_view part);

  /// "STAGE_CAMERA" / "CM" / "Main Camera" (pitched like a stage's) and the rig "MAIN_CTRL" at
  /// `speed`; returns the camera.
  sky::GameObject* stageCamera(float speed = 5);
  /// An object with a box volume of `size` at `pos`, tagged `tag`.
  sky::GameObject* volume(const std::string& name, const std::string& tag, sky::Vec3 pos,
                          sky::Vec3 size = sky::Vec3(1));

 private:
  sky::World world_;
};

/// The shipped game (content and persistent objects) over a fresh data folder, removed afterwards.
class Game {
 public:
  Game();
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  sky::World& w() { return *world_; }
  PlayerData& profile();
  /// The record in the save file (the default record when there is none).
  PlayerData saved() const;
  /// Loads `scene` now and runs a frame; false when it did not build.
  bool load(const std::string& scene);
  /// Runs frames until `done()` holds or `maxSeconds` of game time pass; true when it holds.
  bool runUntil(const std::function<bool()>& done, double maxSeconds);
  /// The first object named `name` anywhere in the world, active or not.
  sky::GameObject* findAny(std::string_view name) const;
  /// Log lines of content errors.
  std::vector<std::string> contentErrors();

 private:
  std::filesystem::path folder_;
  std::unique_ptr<sky::World> world_;
};

}  // namespace st
