// A boss gun: a ring of pre-spawned shots fired in an on/off window.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/bosses/boss_family.h"

/// Fires the shots of its ring one after another while its window is open. A slot whose shot no
/// longer exists (it hit the craft or a volume) gets a fresh copy of the template when its turn
/// comes, so the ring never runs dry.
class BossGun : public sky::Component {
  SKY_COMPONENT(BossGun, "BOSS_MISSLE_0")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<BossGun>> routines();
  sky::TemplateRef shot;                ///< The shot (EP_MISSLE on it or below it).
  float shotDamage = 0;                 ///< Damage written into the shot (no stage scaling).
  float shotSpeed = 33;                 ///< Speed written into the shot (no stage scaling).
  float sinceLastShot = 0;              ///< Seconds of game time since the last shot.
  float shotInterval = 0;               ///< Seconds between shots.
  bool windowOpen = false;              ///< True while the firing window is open.
  float closedTime = 0;                 ///< Length of the closed window, seconds.
  float openTime = 0;                   ///< Length of the open window, seconds.
  std::vector<sky::ObjRef> bulletPool;  ///< The pre-spawned shots, in spawn order.
  int32_t bulletMaxCount = 10;          ///< Number of shots in the ring (at least 1).
  int32_t curBulletIndex = 0;           ///< Index of the next shot to fire.

  void fields(sky::FieldVisitor& v) override;
  /// Makes room for the ring, so that filling it when the boss appears does not allocate.
  void prepare() override;
  /// Writes damage and speed into the template, fills the ring and opens the window routine.
  void start() override;
  /// Counts Shotrate and fires the next shot when due.
  void update() override;

  /// Endless window: closed PATEN_WAIT_1, open PATEN_WAIT_2.
  sky::Routine gunPhaseOne();
  /// Adds the frame's game time to Shotrate (no caller inside the game).
  void reload();

 private:
  /// Fires the shot of slot curBulletIndex (respawning it when it no longer exists).
  void fire();
};
