// Shared pieces of the waypoint, king, moon and escort boss tests: a quiet world with the stage
// context, waypoints and boss bodies with contact volumes, a stand-in player shot, and stepping by
// game time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/physics/collider.h"

namespace wpt {

/// A world with a quiet log and the stage context at level 0.
class BossWorld {
 public:
  BossWorld();
  sky::World& w() { return world_; }

  /// Runs frames until `seconds` more of game time have passed.
  void runGame(float seconds);
  /// Runs frames until `n` more physics steps have run.
  void runSteps(int n);
  /// Runs frames until `done()` holds or `maxSeconds` of game time have passed; true when it holds.
  bool runUntil(const std::function<bool()>& done, float maxSeconds);
  /// Game time now.
  double now() const { return world_.time().time; }
  /// Number of log lines that contain `part`.
  int logged(std::string_view part);

 private:
  sky::World world_;
};

/// An active object with a box volume of `size` at `pos` (a waypoint, a boss body, a part).
sky::GameObject* volume(sky::World& w, const std::string& name, sky::Vec3 pos,
                        sky::Vec3 size = sky::Vec3(1), sky::GameObject* parent = nullptr);
/// A boss part: tag "ENEMY_PLANE", a box volume and an EP_ENERGY that removes it when beaten.
sky::GameObject* part(sky::World& w, const std::string& name, sky::GameObject* parent,
                      sky::Vec3 localPos = sky::Vec3(0), float energy = 10);
/// An inactive object (a gun group, an effect, a coin, the stage-clear object).
sky::GameObject* hidden(sky::World& w, const std::string& name, sky::GameObject* parent = nullptr);
/// The rig "MAIN_CTRL" scrolling at `speed`.
sky::GameObject* rig(sky::World& w, float speed);

/// Player-shot stand-in: lowers a touched "ENEMY_PLANE" object's EP_ENEGY by DAMAGE.
class WpShot : public sky::Component {
  SKY_COMPONENT(WpShot, "WpShot")
 public:
  float damage = 0;
  int hits = 0;
  void fields(sky::FieldVisitor& v) override { v.field("DAMAGE", damage); }
  void onContactEnter(sky::GameObject& other) override;
};
/// A shot of `damage` with a small volume at `pos`, tagged "PP_MISSLE".
WpShot* shotAt(sky::World& w, sky::Vec3 pos, float damage);

/// Triggers fired on `a` so far, joined by spaces.
std::string triggers(const sky::Animator& a);

/// A stage of the shipped content flown by the autopilot with a chosen craft and level.
struct StageRun {
  /// Boots the persistent objects with main craft `craft` at `level` (wingman 1 at the same
  /// level) and loads `scene`; `ok` tells whether it built.
  StageRun(const std::string& scene, int craft, int level, uint64_t seed = 7);
  /// Flies with the autopilot until the run ends or `maxSeconds` of game time have passed;
  /// returns 1 cleared, -1 died, 0 still running.
  int fly(float maxSeconds);
  /// Log lines of the content loader (errors of the data).
  std::vector<std::string> contentErrors();

  std::unique_ptr<sky::World> world;
  bool ok = false;
};

}  // namespace wpt
