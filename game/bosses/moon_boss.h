// The moon: an endless cycle of four attacks and an idle pose on its animation player; beaten
// when its animated body is gone.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"

/// The moon boss (attack cycle, defeat watch, explosions, coin and stage clear).
class MoonBoss : public sky::Component {
  SKY_COMPONENT(MoonBoss, "BOSS_MOON")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<MoonBoss>> routines();
  /// Seconds each attack (and the idle pose) of the cycle lasts.
  static constexpr float kStepTime = 5.f;

  sky::ObjRef coinReward;              ///< Coin reward (optional).
  sky::ObjRef stageClear;              ///< Stage-clear object.
  sky::ObjRef explosion2, explosion3;  ///< Explosions of the defeat.
  sky::Ref<sky::Animator> animator;    ///< The moon's body; the moon is beaten once it is gone.

  void fields(sky::FieldVisitor& v) override;
  /// Starts the attack cycle and the defeat watch.
  void start() override;

  /// Endless 25 s cycle: "MOON_ATT1" … "MOON_ATT4", "MOON_IDLE", 5 s each.
  sky::Routine phaseOne();
  /// Polls every second; once the body is gone, two explosions 0.5 s apart, then Paten3.
  sky::Routine phaseTwo();
  /// Coin, then the stage clear 2 s later.
  sky::Routine phaseThree();
};
