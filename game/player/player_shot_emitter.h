// ZZ_CREAT: a stage emitter of pooled player shots whose damage follows the craft levels.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/core/craft_growth.h"

/// Fires pooled copies of a player-shot template at its own placement every Shotinterval.
class PlayerShotEmitter : public sky::Component, public CraftLevelFlags {
  SKY_COMPONENT(PlayerShotEmitter, "ZZ_CREAT")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<PlayerShotEmitter>> routines();
  sky::TemplateRef shot;                ///< Player-shot template carrying PP_MISSLE.
  float shotDamage = 0;                 ///< Shot damage, raised by the craft-level flags.
  float sinceLastShot = 0;              ///< Seconds since the last shot.
  float shotInterval = 0;               ///< Seconds between shots.
  float shotSpeed = 33;                 ///< Shot speed.
  std::vector<sky::ObjRef> bulletPool;  ///< The pooled copies.
  int32_t bulletMaxCount = 10;          ///< Pool size (entries beyond it are never fired).
  int32_t curBulletIndex = 0;           ///< Next pool entry to fire.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;

  /// Not started by the emitter: adds one inactive copy to the pool every second.
  sky::Routine phaseOne();
  /// Adds one inactive copy of missle to the pool.
  void creat();
};
