// Z_EP_COOL: the endless spawner of kill-count stages. It pulls enemies from a pool at an ever
// shorter interval and publishes the approach direction in the stage context.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/player/craft_growth.h"

/// Spawns pooled copies of MOB at its own placement, faster over time.
class Z_EP_COOL : public sky::Component, public CraftLevelFlags {
  SKY_COMPONENT(Z_EP_COOL)
 public:
  sky::TemplateRef MOB;                 ///< The enemy to spawn.
  float missle_DAMAGE = 0;              ///< Raised by the craft-level flags; not used.
  float Shotrate = 0;                   ///< Seconds since the last spawn.
  float Shotinterval = 0;               ///< Current spawn interval, seconds.
  float Shotinterval_MINERS = 0.0025f;  ///< Shrink rate of the interval, seconds per second.
  float Start_limit = 0;                ///< Seconds since the spawner started.
  float Start_limiterval = 0;           ///< Not read.
  float missle_SPEED = 33;              ///< Not read.
  std::array<int32_t, 8> directionCycle{1, 7, 3, 6,
                                        4, 8, 2, 5};  ///< Direction codes published in turn.
  int32_t EP_CREAT_ROTATE_NUM8_RANDOM = 0;            ///< Last randomly drawn code.
  bool ROTATE_NUM8_RANDOM = false;      ///< Draw codes at random instead of the fixed cycle.
  bool ROTATE_TRUE = false;             ///< Run the direction cycle.
  std::vector<sky::ObjRef> bulletPool;  ///< Spawned, initially inactive enemies.
  int32_t bulletMaxCount = 10;          ///< Pool size.
  int32_t curBulletIndex = 0;           ///< Next pool entry to use.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;

  /// Direction cycle: one code every 5 s.
  sky::Routine Paten1();

 private:
  void publish(int32_t code);
};

/// Interval below which Z_EP_COOL stops shrinking it.
inline constexpr double kSpawnIntervalFloor = 0.2;
/// Seconds each direction code stays published.
inline constexpr float kDirectionPeriod = 5.f;
