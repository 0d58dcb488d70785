// A boss gun: a ring of pre-spawned shots fired in an on/off window.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/bosses/boss_family.h"

/// Fires the shots of its ring one after another while its window is open. A slot whose shot no
/// longer exists (it hit the craft or a volume) gets a fresh copy of the template when its turn
/// comes, so the ring never runs dry.
class BOSS_MISSLE_0 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_MISSLE_0)
 public:
  sky::TemplateRef missle;              ///< The shot (EP_MISSLE on it or below it).
  float missle_DAMAGE = 0;              ///< Damage written into the shot (no stage scaling).
  float missle_SPEED = 33;              ///< Speed written into the shot (no stage scaling).
  float Shotrate = 0;                   ///< Seconds of game time since the last shot.
  float Shotinterval = 0;               ///< Seconds between shots.
  bool SHOT_ON = false;                 ///< True while the firing window is open.
  float PATEN_WAIT_1 = 0;               ///< Length of the closed window, seconds.
  float PATEN_WAIT_2 = 0;               ///< Length of the open window, seconds.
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
  bool startNamed(std::string_view name) override;

  /// Endless window: closed PATEN_WAIT_1, open PATEN_WAIT_2.
  sky::Routine SHOOT_Paten_1();
  /// Adds the frame's game time to Shotrate (no caller inside the game).
  void Reload();

 private:
  /// Fires the shot of slot curBulletIndex (respawning it when it no longer exists).
  void fire();
};
