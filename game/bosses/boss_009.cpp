/*
 * Runs a boss fight in two parallel lines from start. Paten0 idles, shows HEAD and enters the
 * attack cycle Paten1, while Paten2 watches HEAD and hands over to Paten3 for the defeat. SECOND
 * picks the variant: extra guns and one more attack with it, the run of SQ_QUEEN at the end
 * without it.
 */
#include "game/bosses/boss_009.h"

SKY_REGISTER_COMPONENT(BOSS_009);

void BOSS_009::fields(sky::FieldVisitor& v) {
  v.field("MC", MC);
  v.field("ORIGINAL_SPEED", ORIGINAL_SPEED);
  v.field("animator", animator);
  v.field("HEAD", HEAD);
  v.field("BOM1", BOM1);
  v.field("BOM2", BOM2);
  v.field("BOM3", BOM3);
  v.field("SQ_QUEEN", SQ_QUEEN);
  v.field("MISSION_CL", MISSION_CL);
  v.field("SECOND", SECOND);
  v.field("SECOND_WP", SECOND_WP);
}

void BOSS_009::awake() {
  animator = object().get<sky::Animator>();
}

void BOSS_009::start() {
  // The guns are decided here once, so SECOND must be set before start; Paten1 and Paten3 read it
  // again later.
  if (SECOND) boss::activate(SECOND_WP);
  startNamed("Paten0");
  startNamed("Paten2");
}

bool BOSS_009::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_009> kRoutines[] = {{"Paten0", &BOSS_009::Paten0},
                                                           {"Paten1", &BOSS_009::Paten1},
                                                           {"Paten2", &BOSS_009::Paten2},
                                                           {"Paten3", &BOSS_009::Paten3}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSS_009::Paten0() {
  boss::fire(animator.get(), "BOSS_009_IDLE");
  co_await sky::wait(12.f);
  boss::activate(HEAD);
  startNamed("Paten1");
}

// Without SECOND the triggers fall at 0 s (idle), 1 s (ATT1), 7 s (ATT2) and 8 s (ATT1_R), and the
// next pass begins at 14 s. With SECOND, ALL comes at 1 s and the rest 6 s later.
sky::Routine BOSS_009::Paten1() {
  boss::fire(animator.get(), "BOSS_009_IDLE");
  co_await sky::wait(1.f);
  if (SECOND) {
    boss::fire(animator.get(), "BOSS_009_ALL");
    co_await sky::wait(6.f);
  }
  boss::fire(animator.get(), "BOSS_009_ATT1");
  co_await sky::wait(6.f);
  boss::fire(animator.get(), "BOSS_009_ATT2");
  co_await sky::wait(1.f);
  boss::fire(animator.get(), "BOSS_009_ATT1_R");
  co_await sky::wait(6.f);
  startNamed("Paten1");
}

sky::Routine BOSS_009::Paten2() {
  return boss::phaseRoutine(
      *this, "Paten2", nullptr, [this] { return boss::gone(HEAD); }, [] {}, "Paten3");
}

sky::Routine BOSS_009::Paten3() {
  // The cycle restarts itself without end, so unless it is stopped first it would fire attack
  // triggers over the death animation.
  stopRoutine("Paten1");
  stopRoutine("Paten2");
  boss::fire(animator.get(), "BOSS_009_DEAD");
  boss::activate(BOM1);
  co_await sky::wait(0.3f);
  boss::activate(BOM2);
  co_await sky::wait(0.3f);
  boss::activate(BOM3);
  co_await sky::wait(0.3f);
  if (!SECOND) boss::fire(SQ_QUEEN.get(), "RUN");
  co_await sky::wait(3.f);
  boss::clearStage(MISSION_CL);
}
