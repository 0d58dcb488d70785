/*
 * Runs two chain bosses that share one course: phaseOne waits for the loss of the watched parts,
 * then defeat takes the chain apart. The defeat first stops the segments, then pairs each
 * explosion with a drop of segments from the tail, and ends with coin, hiding the boss and stage
 * clear. The bosses differ in which parts they watch, in the order of their explosions and in the
 * final wait.
 */
#include "game/bosses/chain_bosses.h"

namespace {
/// Seconds between two blasts of a chain's defeat.
constexpr float kBlastGap = 0.2f;
/// Sinking speed (units per second) and turn (degrees per second) of BOSS_03_01 while DOWN.
constexpr float kSinkSpeed = 5.f, kSinkTurn = 5.f;
}  // namespace

void LongChainBoss::fields(sky::FieldVisitor& v) {
  sky::numberedFields(v, "EP_BG_", parts);
  v.field("EP_BG_STOP", segments);
  sky::numberedFields(v, "BOM_", explosions);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
  v.field("DOWN", sinking);
  v.field("animator", animator);
}

void LongChainBoss::start() {
  startRoutine(&LongChainBoss::phaseOne);
}

void LongChainBoss::update() {
  // The flag comes in through the field DOWN. Once it is set, movement scales with frame time: 2 s
  // sink the boss 10 units and turn it 10 degrees.
  if (!sinking) return;
  const float t = deltaTime();
  object().translate({0, -kSinkSpeed * t, 0});
  object().rotate({0, kSinkTurn * t, 0});
}

sky::Routine LongChainBoss::phaseOne() {
  return boss::phaseRoutine(
      *this, &LongChainBoss::phaseOne, nullptr, [this] { return objects::allGone(parts); }, [] {},
      &LongChainBoss::defeat);
}

sky::Routine LongChainBoss::defeat() {
  stopRoutine(&LongChainBoss::phaseOne);
  // Comes before the first blast, so the segments do not travel on along the path while the chain
  // is being dropped.
  boss::stopChain(segments);
  // NOTE: the steps go over the actual segment list and skip missing entries, so a chain of
  // another length or with a lost segment still blows up and clears on time.
  const int steps = static_cast<int>(explosions.size());
  for (int step = 0; step < steps; ++step) {
    // Counts the array backwards: with 9 explosions, step 0 takes index 8 and step 8 takes index
    // 0.
    boss::blast(explosions[static_cast<size_t>(steps - 1 - step)]);  // BOM_9 first
    // With 19 segments, step 0 hides indices 18 and 17, step 7 hides 4 and 3, and the last step
    // hides the remaining 2, 1 and 0.
    boss::dropChainStep(segments, step, steps);
    // No gap follows the last blast, so 9 steps take 8 gaps, or 1.6 s; the 3 s wait below is added
    // to that.
    if (step < steps - 1) co_await sky::wait(kBlastGap);
  }
  boss::releaseCoin(coinReward, true);
  co_await sky::wait(3.f);
  object().setActive(false);
  boss::clearStage(stageClear);
}

void ShortChainBoss::fields(sky::FieldVisitor& v) {
  // Numbering starts at 0 here, so parts[0] is EP_BG_0, the head part that phaseOne watches. In
  // the long chain index 0 is EP_BG_1.
  sky::numberedFields(v, "EP_BG_", parts, 0);
  v.field("EP_BG_STOP", segments);
  sky::numberedFields(v, "BOM_", explosions);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
}

void ShortChainBoss::start() {
  startRoutine(&ShortChainBoss::phaseOne);
}

sky::Routine ShortChainBoss::phaseOne() {
  return boss::phaseRoutine(
      *this, &ShortChainBoss::phaseOne, nullptr, [this] { return objects::gone(parts[0]); }, [] {},
      &ShortChainBoss::defeat);
}

sky::Routine ShortChainBoss::defeat() {
  stopRoutine(&ShortChainBoss::phaseOne);
  boss::stopChain(segments);
  const int steps = static_cast<int>(explosions.size());
  for (int step = 0; step < steps; ++step) {
    boss::blast(explosions[static_cast<size_t>(step)]);  // BOM_1 first
    // With 17 segments and 8 steps, step 0 hides 16 and 15 and step 7 hides 2, 1 and 0. The 7 gaps
    // take 1.4 s before the final 2 s wait.
    boss::dropChainStep(segments, step, steps);
    if (step < steps - 1) co_await sky::wait(kBlastGap);
  }
  boss::releaseCoin(coinReward, true);
  co_await sky::wait(2.f);
  object().setActive(false);
  boss::clearStage(stageClear);
}

std::span<const sky::NamedRoutine<LongChainBoss>> LongChainBoss::routines() {
  // Static, because the returned span points into this array and must stay valid after the call.
  static const sky::NamedRoutine<LongChainBoss> kList[] = {{"Paten1", &LongChainBoss::phaseOne},
                                                           {"DEAD", &LongChainBoss::defeat}};
  return kList;
}

std::span<const sky::NamedRoutine<ShortChainBoss>> ShortChainBoss::routines() {
  static const sky::NamedRoutine<ShortChainBoss> kList[] = {{"Paten1", &ShortChainBoss::phaseOne},
                                                            {"DEAD", &ShortChainBoss::defeat}};
  return kList;
}
