// The shipped lobby opened over a profile the test prepares, for the stage map and the lobby's
// screens: objects by path, touches and swipes through the pointer, the slide to the map.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/core/stage_context.h"

namespace maptest {

/// The game's content folder.
std::string contentDir();
/// The game's content, loaded once for every test.
std::shared_ptr<sky::content::Library> library();

/// A world with the game's content, the persistent objects, and the lobby loaded over a profile
/// that `setUp` prepares (and, when given, a stage context that `tables` prepares).
class MapLobby {
 public:
  using ProfileSetUp = std::function<void(PlayerData&)>;
  using TableSetUp = std::function<void(StageContext&)>;

  explicit MapLobby(const ProfileSetUp& setUp = {}, const TableSetUp& tables = {},
                    std::shared_ptr<sky::content::Library> content = library(),
                    bool developer = false);

  sky::World& world() { return *world_; }
  PlayerData& profile() { return DataManager::instance(*world_)->nowPlayer; }
  StageContext& lv() { return *StageContext::instance(*world_); }

  /// The active object `name`, or nullptr.
  sky::GameObject* find(const std::string& name) const { return world_->find(name); }
  /// The object at `path` from a top-level object ("LOBBY_UI/STAGE_MAP/TOP"), active or not.
  sky::GameObject* at(const std::string& path) const;
  /// Whether the object at `path` is active in the hierarchy.
  bool shown(const std::string& path) const;

  /// Where the main camera shows the active object `name` (reference pixels); false when it is
  /// not in view.
  bool screenPoint(const std::string& name, sky::Vec2& out) const;
  /// Presses and releases over the active object `name`; false when it is not in view.
  bool touch(const std::string& name);
  /// Presses over `name`, slides the finger `by` pixels and releases there.
  bool swipeFrom(const std::string& name, sky::Vec2 by);
  /// Touches the front page's stage-select button and waits for the map to slide in.
  void openMap();
  /// Runs `seconds` of real time.
  void run(float seconds) { world_->runSeconds(seconds); }

  /// The text a text mesh draws now ("" when the object or its text mesh is missing).
  std::string shownText(const std::string& path) const;

 private:
  std::unique_ptr<sky::World> world_;
};

}  // namespace maptest
