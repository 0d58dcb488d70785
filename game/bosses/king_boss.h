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
#include "game/core/scrolling_rig.h"
#include "game/presentation/spin.h"

/// Heading phase of the king's body.
enum class KingHeading : int32_t {
  Turn0 = 0,
  Turn1 = 1,
  Turn2 = 2,
  Turn3 = 3,
  Turn4 = 4,
  Turn5 = 5,
  Done = 6
};

/// Names of KING01_STATE's values, for scene data.
extern const sky::EnumNames kKingHeadingNames;

/// The final boss (guard waves, turning body, final object, scroll-on ending).
class KingBoss : public sky::Component {
  SKY_COMPONENT(KingBoss, "KING_01")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<KingBoss>> routines();
  /// Guard waves wp1 … wp12 (three per wave) and the final object wp13.
  static constexpr int kWaveObjects = 13;
  /// Scroll speed of the rig once the king's fight has ended, units per second.
  static constexpr float kEndSpeed = 1.3f;

  sky::Ref<sky::Animator> animator;      ///< Scene animation ("KING_MOON_1", "ST_31_SQ_2_King").
  sky::Ref<sky::Animator> bodyAnimator;  ///< Body animation ("ATT1", "SIT").
  KingHeading heading = KingHeading::Turn0;  ///< Heading phase of the body.
  sky::ObjRef body;                          ///< The body that turns.
  float turnSpeed = 33;                      ///< The body turns at 5 × this degrees per second.
  sky::ObjRef turningBody;     ///< Carries a ROTATE, enabled when the final object shows.
  sky::Ref<ScrollingRig> rig;  ///< The rig, found at the end.
  std::array<sky::ObjRef, kWaveObjects> wp{};  ///< wp1 … wp13.
  sky::ObjRef unusedKing;                      ///< Declared, not used.
  sky::ObjRef endingMap;                       ///< Carries an animation player, enabled at the end.

  void fields(sky::FieldVisitor& v) override;
  /// Starts Paten0.
  void start() override;
  /// Turns the body a quarter turn per phase.
  void fixedUpdate() override;

  /// Waits 4 s, then sends the first wave.
  sky::Routine phaseZero();
  /// First wave gone: second wave, first quarter turn.
  sky::Routine phaseOne();
  /// Second wave gone: third wave, second quarter turn.
  sky::Routine phaseTwo();
  /// Tests after its 1 s wait: third wave gone: fourth wave, third quarter turn.
  sky::Routine phaseThree();
  /// Fourth wave gone: the closing attack triggers.
  sky::Routine phaseFour();
  /// Shows the final object every second while it exists; once it is gone, ends the fight.
  sky::Routine phaseFive();
  /// Stops Paten5, Paten4, Paten3, Paten2 and Paten1, in this order.
  void stopPhases();

 private:
  /// Activates wave objects wp[first] … wp[first + 2]; unset ones are logged and skipped.
  void sendWave(int first);
  /// True when wave objects wp[first] … wp[first + 2] are all gone.
  bool waveGone(int first) const;
};
