// Player guns: the ring gun, the switched beam gun and the waiting pool gun.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "game/core/craft_growth.h"

/// The usual gun: scales its damage by craft, wingman and stage level at creation (the flags
/// PP_01 … PP_11, PP_BOOM, MINI_PP_01 … MINI_PP_11), fills a ring of shot copies and fires the next
/// one every `Shotinterval`, taking back the oldest when needed.
class RingGun : public sky::Component, public CraftLevelFlags {
  SKY_COMPONENT(RingGun, "PP_MISSLE_0")
 public:
  /// A main-craft gun that records its damage as `M1_DAMAGE`.
  bool recordsMainDamage = false;
  /// A wingman gun that records its damage as `M2_DAMAGE`.
  bool mini = false;
  /// The shot template; its first `PP_MISSLE` receives damage and speed.
  sky::TemplateRef shot;
  /// Base damage; replaced by the scaled damage at creation.
  float shotDamage = 0.f;
  /// Game seconds since the last shot.
  float sinceLastShot = 0.f;
  /// Seconds between shots.
  float shotInterval = 0.f;
  /// Shot speed in units per second.
  float shotSpeed = 33.f;
  /// Unused.
  bool unusedMissile = false;
  /// The ring of shot copies.
  std::vector<sky::ObjRef> bulletPool;
  /// Number of copies.
  int32_t bulletMaxCount = 10;
  /// Index of the next copy to fire.
  int32_t curBulletIndex = 0;

  void fields(sky::FieldVisitor& v) override;
  /// Makes room for the ring, so that filling it in play does not allocate.
  void prepare() override;
  void awake() override;
  void update() override;
  /// Adds the frame time to `Shotrate`.
  void reload();
};

/// Beam gun: switches one fixed shot object off for `PATEN_WAIT_1` and on for `Shotinterval`; its
/// damage is scaled by the same flags as PP_MISSLE_0.
class BeamGun : public sky::Component, public CraftLevelFlags {
  SKY_COMPONENT(BeamGun, "PP_MISSLE_0_HIDE")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<BeamGun>> routines();
  /// Damage records and flags mean the same as on PP_MISSLE_0.
  bool recordsMainDamage = false;
  bool mini = false;
  /// The fixed shot object of the scene.
  sky::ObjRef shot;
  float shotDamage = 0.f;
  /// Seconds off.
  float closedTime = 0.f;
  /// Seconds on.
  float shotInterval = 0.f;
  /// Shot speed in units per second.
  float shotSpeed = 33.f;

  void fields(sky::FieldVisitor& v) override;
  void awake() override;

  /// The on/off loop of the fixed shot.
  sky::Routine gunPhaseOne();
};

/// Gun with unscaled damage whose ring waits for the next copy to come back before firing.
class PoolGun : public sky::Component {
  SKY_COMPONENT(PoolGun, "PP_MISSLE_POOL")
 public:
  /// Shot template with a `PP_MISSLE_P`.
  sky::TemplateRef shot;
  /// Damage, used unscaled.
  float shotDamage = 0.f;
  /// Game seconds since the last shot, seconds between shots, shot speed.
  float sinceLastShot = 0.f;
  float shotInterval = 0.f;
  float shotSpeed = 33.f;
  /// The ring of shot copies, its size and the index of the next copy to fire.
  std::vector<sky::ObjRef> bulletPool;
  int32_t bulletMaxCount = 10;
  int32_t curBulletIndex = 0;

  void fields(sky::FieldVisitor& v) override;
  /// Makes room for the ring, so that filling it in play does not allocate.
  void prepare() override;
  void start() override;
  void update() override;
  /// Adds the frame time to `Shotrate`.
  void reload();
};
