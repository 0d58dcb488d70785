// The king: four waves of guards, a body that turns a quarter turn with each wave, a final object,
// and an ending that does not clear the stage but lets it scroll on while the scene's closing
// animations play.
//
// The end of the fight enables the animation player of MAP: that is the hook where the ending of
// the campaign takes over (docs/decisions/bosses-waypoint.md).
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"
#include "game/presentation/rotate.h"
#include "game/run/main_ctrl.h"

/// Heading phase of the king's body.
enum class KING01_STATE : int32_t { T0 = 0, T1 = 1, T2 = 2, T3 = 3, T4 = 4, T5 = 5, T_END = 6 };

/// Names of KING01_STATE's values, for scene data.
extern const sky::EnumNames kKING01_STATENames;

/// The final boss (guard waves, turning body, final object, scroll-on ending).
class KING_01 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(KING_01)
 public:
  /// Guard waves wp1 … wp12 (three per wave) and the final object wp13.
  static constexpr int kWaveObjects = 13;
  /// Scroll speed of the rig once the king's fight has ended, units per second.
  static constexpr float kEndSpeed = 1.3f;

  sky::Ref<sky::Animator> animator;       ///< Scene animation ("KING_MOON_1", "ST_31_SQ_2_King").
  sky::Ref<sky::Animator> animator_BODY;  ///< Body animation ("ATT1", "SIT").
  KING01_STATE KS = KING01_STATE::T0;     ///< Heading phase of the body.
  sky::ObjRef BODY;                       ///< The body that turns.
  float ROTATE_SPEED = 33;                ///< The body turns at 5 × this degrees per second.
  sky::ObjRef ROTATE_BODY;  ///< Carries a ROTATE, enabled when the final object shows.
  sky::Ref<MAIN_CTRL> MC;   ///< The rig, found at the end.
  std::array<sky::ObjRef, kWaveObjects> wp{};  ///< wp1 … wp13.
  sky::ObjRef KING;                            ///< Declared, not used.
  sky::ObjRef MAP;                             ///< Carries an animation player, enabled at the end.

  void fields(sky::FieldVisitor& v) override;
  /// Starts Paten0.
  void start() override;
  /// Turns the body a quarter turn per phase.
  void fixedUpdate() override;
  bool startNamed(std::string_view name) override;

  /// Waits 4 s, then sends the first wave.
  sky::Routine Paten0();
  /// First wave gone: second wave, first quarter turn.
  sky::Routine Paten1();
  /// Second wave gone: third wave, second quarter turn.
  sky::Routine Paten2();
  /// Tests after its 1 s wait: third wave gone: fourth wave, third quarter turn.
  sky::Routine Paten3();
  /// Fourth wave gone: the closing attack triggers.
  sky::Routine Paten4();
  /// Shows the final object every second while it exists; once it is gone, ends the fight.
  sky::Routine Paten5();
  /// Stops Paten5, Paten4, Paten3, Paten2 and Paten1, in this order.
  void STOP();

 private:
  /// Activates wave objects wp[first] … wp[first + 2]; unset ones are logged and skipped.
  void sendWave(int first);
  /// True when wave objects wp[first] … wp[first + 2] are all gone.
  bool waveGone(int first) const;
};
