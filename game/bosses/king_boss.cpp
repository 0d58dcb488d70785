/*
 * Plays the king's fight through routines that hand over by member function, from a delayed first
 * wave to an ending that leaves the stage scrolling. The wp array is shared by all of it: four
 * groups of three guards, then one final object. Phases change heading as waves fall, and
 * fixedUpdate turns the body toward the limit for that heading, so the turn runs alongside the
 * wait for the next wave. Only phaseFive reaches the ending, once the final object is gone.
 */
#include "game/bosses/king_boss.h"

#include <string>

#include "engine/core/world.h"
#include "game/bosses/waypoint.h"

namespace {
const char* const kStateNames[] = {"T0", "T1", "T2", "T3", "T4", "T5", "T_END"};
// Entry i names wp[i], both as a field and in the log, so the list needs as many entries as
// kWaveObjects.
const char* const kWpNames[] = {"wp1", "wp2", "wp3",  "wp4",  "wp5",  "wp6", "wp7",
                                "wp8", "wp9", "wp10", "wp11", "wp12", "wp13"};

/// Seconds before the first wave.
constexpr float kFirstWaveDelay = 4.f;
/// Objects per guard wave.
constexpr int kWaveSize = 3;
/// Index of the final object wp13.
constexpr int kFinal = 12;
}  // namespace

const sky::EnumNames kKingHeadingNames{kStateNames, 7};

void KingBoss::fields(sky::FieldVisitor& v) {
  v.field("animator", animator);
  v.field("animator_BODY", bodyAnimator);
  v.field("KS", heading, kKingHeadingNames);
  v.field("BODY", body);
  v.field("ROTATE_SPEED", turnSpeed);
  v.field("ROTATE_BODY", turningBody);
  v.field("MC", rig);
  for (int i = 0; i < kWaveObjects; ++i) v.field(kWpNames[i], wp[i]);
  v.field("KING", unusedKing);
  v.field("MAP", endingMap);
}

void KingBoss::start() {
  startRoutine(&KingBoss::phaseZero);
}

void KingBoss::fixedUpdate() {
  sky::GameObject* bodyObject = body.get();
  if (!bodyObject) return;
  const float turn = 5.f * turnSpeed * deltaTime();
  int limit = 0;
  switch (heading) {
    case KingHeading::Turn1:
      limit = 270;
      break;
    case KingHeading::Turn2:
      limit = 180;
      break;
    case KingHeading::Turn3:
      limit = 90;
      break;
    case KingHeading::Turn4:
      if (waypoint::heading(*bodyObject) > 2) waypoint::turnNegative(*bodyObject, turn);
      if (waypoint::heading(*bodyObject) == 0) waypoint::turnNegative(*bodyObject, turn);
      return;
    default:
      return;
  }
  // A turn ends on the first step that lands under the limit. With a limit of 180 and 3.3 degrees
  // a step, 181 goes to 177.7 and stays there. The limits are absolute angles, so this overshoot
  // does not add up from one quarter to the next.
  if (waypoint::heading(*bodyObject) >= limit) waypoint::turnNegative(*bodyObject, turn);
  // NOTE: a body resting between 0 and 1 degree is pushed past 0 so the first test can apply.
  if (waypoint::heading(*bodyObject) == 0) waypoint::turnNegative(*bodyObject, turn);
}

void KingBoss::sendWave(int first) {
  for (int i = first; i < first + kWaveSize; ++i) {
    // An empty slot is logged and passed over, so a wave may have fewer than three guards.
    if (!wp[i].isSet()) {
      world().log(std::string("KING_01 on ") + object().name() + ": guard " + kWpNames[i] +
                  " is not set; the wave goes on without it");
      continue;
    }
    objects::activate(wp[i]);
  }
}

bool KingBoss::waveGone(int first) const {
  return objects::allGone({&wp[first], &wp[first + 1], &wp[first + 2]});
}

sky::Routine KingBoss::phaseZero() {
  co_await sky::wait(kFirstWaveDelay);
  sendWave(0);
  startRoutine(&KingBoss::phaseOne);
}

sky::Routine KingBoss::phaseOne() {
  // Passes this phase, the one before it, the test, the action once the test holds, and the next
  // phase. The test looks at the wave the previous phase sent, indices 0 to 2 here, while the
  // action sends indices 3 to 5.
  return boss::phaseRoutine(
      *this, &KingBoss::phaseOne, &KingBoss::phaseZero, [this] { return waveGone(0); },
      [this] {
        heading = KingHeading::Turn1;
        sendWave(3);
      },
      &KingBoss::phaseTwo);
}

sky::Routine KingBoss::phaseTwo() {
  return boss::phaseRoutine(
      *this, &KingBoss::phaseTwo, &KingBoss::phaseOne, [this] { return waveGone(3); },
      [this] {
        heading = KingHeading::Turn2;
        sendWave(6);
      },
      &KingBoss::phaseThree);
}

sky::Routine KingBoss::phaseThree() {
  // This phase tests after its wait, not before.
  stopRoutine(&KingBoss::phaseTwo);
  // Even a wave that falls at once is noticed only after this second has passed.
  co_await sky::wait(1.f);
  if (waveGone(6)) {
    heading = KingHeading::Turn3;
    sendWave(9);
    startRoutine(&KingBoss::phaseFour);
    co_return;
  }
  startRoutine(&KingBoss::phaseThree);
}

sky::Routine KingBoss::phaseFour() {
  // Sends no wave and leaves heading at Turn3; the final object is left to phaseFive.
  return boss::phaseRoutine(
      *this, &KingBoss::phaseFour, &KingBoss::phaseThree, [this] { return waveGone(9); },
      [this] {
        objects::fire(animator.get(), "KING_MOON_1");
        objects::fire(bodyAnimator.get(), "ATT1");
      },
      &KingBoss::phaseFive);
}

sky::Routine KingBoss::phaseFive() {
  stopRoutine(&KingBoss::phaseFour);
  if (!objects::gone(wp[kFinal])) {
    objects::activate(wp[kFinal]);
    if (sky::GameObject* o = turningBody.get())
      if (Spin* spin = o->get<Spin>()) spin->setEnabled(true);
    heading = KingHeading::Done;
    co_await sky::wait(1.f);
    startRoutine(&KingBoss::phaseFive);
    co_return;
  }
  // The end: the closing animations play and the stage scrolls on.
  objects::fire(animator.get(), "ST_31_SQ_2_King");
  objects::fire(bodyAnimator.get(), "SIT");
  if (sky::GameObject* map = endingMap.get())
    if (sky::Animator* a = map->get<sky::Animator>()) a->setEnabled(true);
  // Looks the rig up by object name. If no such object is found, rig keeps what it held before,
  // and with no rig at all the speed change is skipped.
  if (sky::GameObject* rigObject = find("MAIN_CTRL")) rig = rigObject->get<ScrollingRig>();
  if (ScrollingRig* mc = rig.get()) mc->speed = kEndSpeed;
  stopRoutine(&KingBoss::phaseFive);
  stopPhases();
}

// phaseZero is not in the list because it runs once and ends after starting phaseOne. phaseFive
// calls this as its last step, since the list includes phaseFive itself and no work may depend on
// running after it.
void KingBoss::stopPhases() {
  stopRoutine(&KingBoss::phaseFive);
  stopRoutine(&KingBoss::phaseFour);
  stopRoutine(&KingBoss::phaseThree);
  stopRoutine(&KingBoss::phaseTwo);
  stopRoutine(&KingBoss::phaseOne);
}

std::span<const sky::NamedRoutine<KingBoss>> KingBoss::routines() {
  // Ties each phase to the name it runs under; a phase added to the chain needs its own row.
  static const sky::NamedRoutine<KingBoss> kList[] = {
      {"Paten0", &KingBoss::phaseZero}, {"Paten1", &KingBoss::phaseOne},
      {"Paten2", &KingBoss::phaseTwo},  {"Paten3", &KingBoss::phaseThree},
      {"Paten4", &KingBoss::phaseFour}, {"Paten5", &KingBoss::phaseFive}};
  return kList;
}
