// A mini-boss made of several enemies: ZZ_BOSS_1 adds up the damage standing on its parts and
// falls once it reaches BOSS_ENERGE; ZZ_BOSS_ARR is the arrow on the craft that points at it;
// ZZ_BOSS keeps track of the nearest player shot within reach.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/enemies/enemy_energy.h"
#include "game/shared/homing.h"

/// Composite boss energy: the damage on the living parts against BOSS_ENERGE, checked every 1 s.
class MiniBossEnergy : public sky::Component {
  SKY_COMPONENT(MiniBossEnergy, "ZZ_BOSS_1")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<MiniBossEnergy>> routines();
  float startEnergy = 0;  ///< The parts' energy added up at the start.
  float energyLeft = 0;   ///< The parts' energy now.
  float damageDealt = 0;  ///< Damage dealt: Full_Energe − MINUS_Energe.
  float energy = 1;       ///< Damage that brings the boss down (scaled to the stage level).
  std::vector<sky::Ref<EnemyEnergy>> ep1;  ///< The boss's parts.
  sky::Ref<sky::UIImage> killBar;          ///< Bar showing the damage dealt (optional).
  sky::ObjRef bob;                         ///< The explosion released at the fall.

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Scales BOSS_ENERGE and adds up the parts (after they scaled themselves), then starts Paten1.
  sky::Routine phaseZero();
  /// Every 1 s: damage dealt, bar, and the fall.
  sky::Routine phaseOne();

 private:
  float partsEnergy() const;
};

/// Seconds before and after ZZ_BOSS_1 adds up its parts, and between its checks.
inline constexpr float kBossTallyDelay = 0.5f;
inline constexpr float kBossCheckPeriod = 1.f;

/// Arrow that sits on the craft and points at the object it hangs under.
class MiniBossArrow : public sky::Component {
  SKY_COMPONENT(MiniBossArrow, "ZZ_BOSS_ARR")
 public:
  sky::TransformRef craft;  ///< The craft "PLAYER_PLANE" unless set.
  float speed = 0;          ///< Turn factor.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
};

/// Every 0.1 s takes the nearest object tagged enemyTag within range as its target.
class NearestShotTracker : public sky::Component, public HomingFlight {
  SKY_COMPONENT(NearestShotTracker, "ZZ_BOSS")
 public:
  NearestShotTracker() { enemyTag = "PP_MISSLE"; }
  float distanceTotarget = 0;  ///< Distance to the target when there is one.
  sky::ObjRef hitEffect;       ///< Scene data, not read.
  sky::Ref<EnemyEnergy> ep;    ///< Scene data, not read.

  void fields(sky::FieldVisitor& v) override;
  void prepare() override;
  /// Restores the kept speed and starts the repeated search.
  void start() override;
  /// The search (see HomingFlight::retarget; the speed is never reset by it).
  void searchTarget();
};

/// Seconds between ZZ_BOSS's searches.
inline constexpr float kBossSearchPeriod = 0.1f;
