// Shared set-up of the lobby tests: the game's own content over a scratch data folder, the
// persistent objects of the start-up scene, the "LOBBY" scene, and touches through the pointer.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"
#include "game/core/player_data.h"

namespace lobbytest {

/// A world with the shipped content over a fresh data folder (removed afterwards).
class LobbyWorld {
 public:
  LobbyWorld();
  ~LobbyWorld();
  LobbyWorld(const LobbyWorld&) = delete;
  LobbyWorld& operator=(const LobbyWorld&) = delete;

  sky::World& world() { return *world_; }
  PlayerData& profile() { return DataManager::instance(*world_)->nowPlayer; }
  /// Whether the save file exists, and the record it holds (default record when there is none).
  bool hasSaveFile() const;
  PlayerData saved() const;

  /// Loads "LOBBY" now and runs two frames, so that its objects have started.
  void openLobby();
  /// Presses and releases the pointer over the active object `name`, as a finger would (two
  /// frames). Fails the test when the object is missing or off screen.
  void touch(const std::string& name);
  /// Runs frames until `done` holds or `seconds` of real time pass; false on a time-out.
  bool runUntil(const std::function<bool()>& done, float seconds);

  /// The active object `name` (nullptr when there is none).
  sky::GameObject* find(const std::string& name) const { return world_->find(name); }
  /// The first object named `name` anywhere in the scene, active or not.
  sky::GameObject* findAny(const std::string& name) const;
  /// The text of the text mesh on the object `name` (found active or not).
  std::string text(const std::string& name) const;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<sky::World> world_;
};

}  // namespace lobbytest
