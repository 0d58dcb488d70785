#include "game/bosses/boss_03_01.h"

SKY_REGISTER_COMPONENT(BOSS_03_01);
SKY_REGISTER_COMPONENT(BOSS_17);

namespace {
/// Seconds between two blasts of a chain's defeat.
constexpr float kBlastGap = 0.2f;
/// Sinking speed (units per second) and turn (degrees per second) of BOSS_03_01 while DOWN.
constexpr float kSinkSpeed = 5.f, kSinkTurn = 5.f;
}  // namespace

void BOSS_03_01::fields(sky::FieldVisitor& v) {
  boss::numberedFields(v, "EP_BG_", EP_BG);
  v.field("EP_BG_STOP", EP_BG_STOP);
  boss::numberedFields(v, "BOM_", BOM);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
  v.field("DOWN", DOWN);
  v.field("animator", animator);
}

void BOSS_03_01::start() {
  startNamed("Paten1");
}

void BOSS_03_01::update() {
  if (!DOWN) return;
  const float t = deltaTime();
  object().translate({0, -kSinkSpeed * t, 0});
  object().rotate({0, kSinkTurn * t, 0});
}

bool BOSS_03_01::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_03_01> kRoutines[] = {{"Paten1", &BOSS_03_01::Paten1},
                                                             {"DEAD", &BOSS_03_01::DEAD}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSS_03_01::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", nullptr, [this] { return boss::allGone(EP_BG); }, [] {}, "DEAD");
}

sky::Routine BOSS_03_01::DEAD() {
  stopRoutine("Paten1");
  boss::stopChain(EP_BG_STOP);
  // NOTE: the steps go over the actual segment list and skip missing entries, so a chain of
  // another length or with a lost segment still blows up and clears on time.
  const int steps = static_cast<int>(BOM.size());
  for (int step = 0; step < steps; ++step) {
    boss::blast(BOM[static_cast<size_t>(steps - 1 - step)]);  // BOM_9 first
    boss::dropChainStep(EP_BG_STOP, step, steps);
    if (step < steps - 1) co_await sky::wait(kBlastGap);
  }
  boss::releaseCoin(BOSS_COIN, true);
  co_await sky::wait(3.f);
  object().setActive(false);
  boss::clearStage(MISSION_CL);
}

void BOSS_17::fields(sky::FieldVisitor& v) {
  boss::numberedFields(v, "EP_BG_", EP_BG, 0);
  v.field("EP_BG_STOP", EP_BG_STOP);
  boss::numberedFields(v, "BOM_", BOM);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
}

void BOSS_17::start() {
  startNamed("Paten1");
}

bool BOSS_17::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_17> kRoutines[] = {{"Paten1", &BOSS_17::Paten1},
                                                          {"DEAD", &BOSS_17::DEAD}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSS_17::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", nullptr, [this] { return boss::gone(EP_BG[0]); }, [] {}, "DEAD");
}

sky::Routine BOSS_17::DEAD() {
  stopRoutine("Paten1");
  boss::stopChain(EP_BG_STOP);
  const int steps = static_cast<int>(BOM.size());
  for (int step = 0; step < steps; ++step) {
    boss::blast(BOM[static_cast<size_t>(step)]);  // BOM_1 first
    boss::dropChainStep(EP_BG_STOP, step, steps);
    if (step < steps - 1) co_await sky::wait(kBlastGap);
  }
  boss::releaseCoin(BOSS_COIN, true);
  co_await sky::wait(2.f);
  object().setActive(false);
  boss::clearStage(MISSION_CL);
}
