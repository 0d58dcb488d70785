// The long chain boss: 19 segments winding along their path, beaten when its 18 parts are gone;
// the chain then blows up from its tail, two segments at a time.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_03.h"
#include "game/bosses/boss_family.h"

/// Watches EP_BG_1 … EP_BG_18; its defeat stops and drops the segments of EP_BG_STOP.
class BOSS_03_01 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_03_01)
 public:
  std::array<sky::ObjRef, 18> EP_BG;          ///< EP_BG_1 … EP_BG_18: the boss parts.
  std::vector<sky::Ref<BOSS_03>> EP_BG_STOP;  ///< The segments, head first (19 expected).
  std::array<sky::ObjRef, 9> BOM;             ///< BOM_1 … BOM_9: explosions, fired 9 first.
  sky::ObjRef BOSS_COIN;                      ///< Coin reward, detached at the defeat.
  sky::ObjRef MISSION_CL;                     ///< Stage-clear object.
  bool DOWN = false;                          ///< Sinks and turns (set from outside).
  sky::Ref<sky::Animator> animator;           ///< Not used.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  /// Sinks and turns while DOWN.
  void update() override;
  bool startNamed(std::string_view name) override;

  /// Waits for the 18 parts.
  sky::Routine Paten1();
  /// Defeat: the chain blows up from its tail; clear 4.6 s after its start.
  sky::Routine DEAD();
};

/// The short chain boss: 17 segments, beaten as soon as its head part EP_BG_0 is gone.
class BOSS_17 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_17)
 public:
  std::array<sky::ObjRef, 17> EP_BG;          ///< EP_BG_0 … EP_BG_16 (only EP_BG_0 is read).
  std::vector<sky::Ref<BOSS_03>> EP_BG_STOP;  ///< The segments, head first (17 expected).
  std::array<sky::ObjRef, 8> BOM;             ///< BOM_1 … BOM_8: explosions, fired 1 first.
  sky::ObjRef BOSS_COIN;                      ///< Coin reward, detached at the defeat.
  sky::ObjRef MISSION_CL;                     ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  bool startNamed(std::string_view name) override;

  /// Waits for EP_BG_0.
  sky::Routine Paten1();
  /// Defeat: the chain blows up from its tail; clear 3.4 s after its start.
  sky::Routine DEAD();
};
