// Fixture of the pattern and chain boss tests: a bare stage with the rig, the craft body, an
// inactive stage-clear object and an inactive coin reward, and helpers to make parts, beat them
// and time what follows.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "game/core/scrolling_rig.h"

namespace bt {

/// A bare boss stage. The boss's start call runs at the first frame after it is added.
class BossStage {
 public:
  BossStage();

  sky::World& world() { return *world_; }
  ScrollingRig& rig() { return *rig_->get<ScrollingRig>(); }

  /// A boss object named `name` carrying a new B.
  template <class B>
  B* addBoss(const std::string& name = "BOSS", sky::GameObject* parent = nullptr) {
    return world_->create(name, parent)->add<B>();
  }
  /// A new component of the registered class `type` on a new object named after it.
  sky::Component* addBoss(std::string_view type);
  /// A part object below `parent`.
  sky::GameObject* part(const std::string& name, sky::GameObject* parent, bool active = true);
  /// Parts "<prefix><first>" … for every slot of `refs`.
  void parts(std::span<sky::ObjRef> refs, const std::string& prefix, sky::GameObject* parent,
             bool active = true, int first = 1);
  /// Points the reference field `field` of `c` (looked up by name) at `target`; false when the
  /// class has no such field.
  static bool setRef(sky::Component& c, std::string_view field, sky::GameObject* target);

  /// Destroys the listed parts (they are gone at the end of the current frame).
  void beat(std::initializer_list<sky::ObjRef*> parts);
  void beat(std::span<sky::ObjRef> parts);

  /// Runs frames for `seconds` of game time.
  void run(float seconds);
  /// Runs frames until `done()` holds or `limit` seconds pass; the game seconds it took, or a
  /// negative number when the limit was reached.
  float runUntil(const std::function<bool()>& done, float limit = 60.f);
  /// Game time now.
  double now() const { return world_->time().time; }

  bool cleared() const { return clear->activeSelf(); }

  sky::GameObject* rig_ = nullptr;
  sky::ObjRef craft;  ///< "PLAYER_PLANE".
  sky::ObjRef clear;  ///< "MISSION_CLEAR", inactive.
  sky::ObjRef coin;   ///< "BOSS_COIN", inactive, below a holder object.

 private:
  std::unique_ptr<sky::World> world_;
};

}  // namespace bt
