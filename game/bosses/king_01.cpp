/*
 * Runs the king's fight as a chain of routines started by name, with the body's turning kept apart
 * in fixedUpdate. A phase waits for one wave of guards to be gone, then sets KS and sends the next
 * wave; fixedUpdate reads KS to learn how far the body may turn. After the fourth wave both
 * animators get their triggers, and Paten5 looks after the final object until it is gone. The
 * ending then speeds the rig and stops the phases.
 */
#include "game/bosses/king_01.h"

#include <string>

#include "engine/core/world.h"
#include "game/bosses/waypoint.h"

SKY_REGISTER_COMPONENT(KING_01);

namespace {
// Listed in the order of KING01_STATE's values, 0 to 6; a new state needs its name at the matching
// place and a higher count below.
const char* const kStateNames[] = {"T0", "T1", "T2", "T3", "T4", "T5", "T_END"};
const char* const kWpNames[] = {"wp1", "wp2", "wp3",  "wp4",  "wp5",  "wp6", "wp7",
                                "wp8", "wp9", "wp10", "wp11", "wp12", "wp13"};

/// Seconds before the first wave.
constexpr float kFirstWaveDelay = 4.f;
/// Objects per guard wave.
constexpr int kWaveSize = 3;
/// Index of the final object wp13.
constexpr int kFinal = 12;
}  // namespace

const sky::EnumNames kKING01_STATENames{kStateNames, 7};

void KING_01::fields(sky::FieldVisitor& v) {
  v.field("animator", animator);
  v.field("animator_BODY", animator_BODY);
  v.field("KS", KS, kKING01_STATENames);
  v.field("BODY", BODY);
  v.field("ROTATE_SPEED", ROTATE_SPEED);
  v.field("ROTATE_BODY", ROTATE_BODY);
  v.field("MC", MC);
  for (int i = 0; i < kWaveObjects; ++i) v.field(kWpNames[i], wp[i]);
  v.field("KING", KING);
  v.field("MAP", MAP);
}

void KING_01::start() {
  startNamed("Paten0");
}

void KING_01::fixedUpdate() {
  sky::GameObject* body = BODY.get();
  if (!body) return;
  // At the default ROTATE_SPEED of 33 this is 165 degrees per second, or 3.3 in a 0.02 s step, so
  // a quarter turn takes about 0.55 s.
  const float turn = 5.f * ROTATE_SPEED * deltaTime();
  int limit = 0;
  switch (KS) {
    case KING01_STATE::T1:
      limit = 270;
      break;
    case KING01_STATE::T2:
      limit = 180;
      break;
    case KING01_STATE::T3:
      limit = 90;
      break;
    case KING01_STATE::T4:
      if (waypoint::heading(*body) > 2) waypoint::turnNegative(*body, turn);
      if (waypoint::heading(*body) == 0) waypoint::turnNegative(*body, turn);
      return;
    default:
      return;
  }
  // Headings fall from 360, so each limit is a quarter lower than the one before. In T1 a body at
  // 0 fails this test, is pushed by the next one to 356.7, and then turns until it is under 270.
  if (waypoint::heading(*body) >= limit) waypoint::turnNegative(*body, turn);
  // NOTE: a body resting between 0 and 1 degree is pushed past 0 so the first test can apply.
  if (waypoint::heading(*body) == 0) waypoint::turnNegative(*body, turn);
}

bool KING_01::startNamed(std::string_view name) {
  // The phases refer to one another by string, so a new phase needs a row here for startNamed to
  // find it.
  static const boss::NamedRoutine<KING_01> kRoutines[] = {
      {"Paten0", &KING_01::Paten0}, {"Paten1", &KING_01::Paten1}, {"Paten2", &KING_01::Paten2},
      {"Paten3", &KING_01::Paten3}, {"Paten4", &KING_01::Paten4}, {"Paten5", &KING_01::Paten5}};
  return boss::startFromTable(*this, kRoutines, name);
}

void KING_01::sendWave(int first) {
  // The index is zero-based: a first of 9 sends wp10 to wp12 and leaves index 12, wp13, to Paten5.
  for (int i = first; i < first + kWaveSize; ++i) {
    if (!wp[i].isSet()) {
      world().log(std::string("KING_01 on ") + object().name() + ": guard " + kWpNames[i] +
                  " is not set; the wave goes on without it");
      continue;
    }
    boss::activate(wp[i]);
  }
}

bool KING_01::waveGone(int first) const {
  return boss::allGone({&wp[first], &wp[first + 1], &wp[first + 2]});
}

sky::Routine KING_01::Paten0() {
  co_await sky::wait(kFirstWaveDelay);
  sendWave(0);
  startNamed("Paten1");
}

sky::Routine KING_01::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", "Paten0", [this] { return waveGone(0); },
      [this] {
        KS = KING01_STATE::T1;
        sendWave(3);
      },
      "Paten2");
}

sky::Routine KING_01::Paten2() {
  return boss::phaseRoutine(
      *this, "Paten2", "Paten1", [this] { return waveGone(3); },
      [this] {
        KS = KING01_STATE::T2;
        sendWave(6);
      },
      "Paten3");
}

sky::Routine KING_01::Paten3() {
  // This phase tests after its wait, not before.
  stopRoutine("Paten2");
  co_await sky::wait(1.f);
  if (waveGone(6)) {
    KS = KING01_STATE::T3;
    sendWave(9);
    startNamed("Paten4");
    co_return;
  }
  startNamed("Paten3");
}

sky::Routine KING_01::Paten4() {
  return boss::phaseRoutine(
      *this, "Paten4", "Paten3", [this] { return waveGone(9); },
      [this] {
        boss::fire(animator.get(), "KING_MOON_1");
        boss::fire(animator_BODY.get(), "ATT1");
      },
      "Paten5");
}

sky::Routine KING_01::Paten5() {
  stopRoutine("Paten4");
  // While wp13 exists this block repeats every second. If wp13 is already gone on the first pass,
  // the block is skipped and the ending plays at once.
  if (!boss::gone(wp[kFinal])) {
    boss::activate(wp[kFinal]);
    if (sky::GameObject* o = ROTATE_BODY.get())
      if (ROTATE* spin = o->get<ROTATE>()) spin->setEnabled(true);
    // T_END has no case of its own in fixedUpdate, so the stepped turn ends here, wherever the
    // body stands.
    KS = KING01_STATE::T_END;
    co_await sky::wait(1.f);
    startNamed("Paten5");
    co_return;
  }
  // The end: the closing animations play and the stage scrolls on.
  boss::fire(animator.get(), "ST_31_SQ_2_King");
  boss::fire(animator_BODY.get(), "SIT");
  if (sky::GameObject* map = MAP.get())
    if (sky::Animator* a = map->get<sky::Animator>()) a->setEnabled(true);
  if (sky::GameObject* rig = find("MAIN_CTRL")) MC = rig->get<MAIN_CTRL>();
  if (MAIN_CTRL* mc = MC.get()) mc->Speed = kEndSpeed;
  stopRoutine("Paten5");
  STOP();
}

void KING_01::STOP() {
  stopRoutine("Paten5");
  stopRoutine("Paten4");
  stopRoutine("Paten3");
  stopRoutine("Paten2");
  stopRoutine("Paten1");
}
