// Z_EP_COOL: the endless spawner of kill-count stages. It pulls enemies from a pool at an ever
// shorter interval and publishes the approach direction in the stage context.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/core/craft_growth.h"

/// Spawns pooled copies of MOB at its own placement, faster over time.
class EndlessSpawner : public sky::Component, public CraftLevelFlags {
  SKY_COMPONENT(EndlessSpawner, "Z_EP_COOL")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<EndlessSpawner>> routines();
  sky::TemplateRef enemy;          ///< The enemy to spawn.
  float shotDamage = 0;            ///< Raised by the craft-level flags; not used.
  float sinceLastSpawn = 0;        ///< Seconds since the last spawn.
  float shotInterval = 0;          ///< Current spawn interval, seconds.
  float intervalShrink = 0.0025f;  ///< Shrink rate of the interval, seconds per second.
  float elapsed = 0;               ///< Seconds since the spawner started.
  float unusedInterval = 0;        ///< Not read.
  float shotSpeed = 33;            ///< Not read.
  std::array<int32_t, 8> directionCycle{1, 7, 3, 6,
                                        4, 8, 2, 5};  ///< Direction codes published in turn.
  int32_t randomCode = 0;                             ///< Last randomly drawn code.
  bool randomCodes = false;             ///< Draw codes at random instead of the fixed cycle.
  bool runCycle = false;                ///< Run the direction cycle.
  std::vector<sky::ObjRef> bulletPool;  ///< Spawned, initially inactive enemies.
  int32_t bulletMaxCount = 10;          ///< Pool size.
  int32_t curBulletIndex = 0;           ///< Next pool entry to use.

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void update() override;

  /// Direction cycle: one code every 5 s.
  sky::Routine phaseOne();

 private:
  void publish(int32_t code);
};

/// Interval below which Z_EP_COOL stops shrinking it.
inline constexpr double kSpawnIntervalFloor = 0.2;
/// Seconds each direction code stays published.
inline constexpr float kDirectionPeriod = 5.f;
