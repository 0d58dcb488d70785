// The chain bosses BOSS_03_01 and BOSS_17: what beats them and how the chain blows up.
#include <gtest/gtest.h>

#include <vector>

#include "game/bosses/chain_bosses.h"
#include "tests/support/pattern_fixture.h"

namespace {

/// A chain of `n` segments (BOSS_03 objects named SEG_i), every entry of `stop` set.
std::vector<sky::Ref<ChainSegment>> makeChain(bt::BossStage& s, int n, float speed) {
  std::vector<sky::Ref<ChainSegment>> chain;
  for (int i = 0; i < n; ++i) {
    ChainSegment* seg = s.addBoss<ChainSegment>("SEG_" + std::to_string(i));
    seg->pathSpeed = speed;
    chain.emplace_back(seg);
  }
  return chain;
}

/// Game time at which each segment went inactive, by index (negative: still active).
std::vector<double> watchDrops(bt::BossStage& s, const std::vector<sky::GameObject*>& segs,
                               float seconds) {
  std::vector<double> at(segs.size(), -1);
  const double from = s.now();
  while (s.now() - from < seconds) {
    s.world().tick();
    for (size_t i = 0; i < segs.size(); ++i)
      if (at[i] < 0 && !segs[i]->activeSelf()) at[i] = s.now() - from;
  }
  return at;
}

/// Gives a chain boss its parts, `n` segments, its inactive explosions, coin and clear; returns
/// the segments' objects.
template <class Boss>
std::vector<sky::GameObject*> setUpChain(bt::BossStage& s, Boss& b, int n, int firstPart) {
  s.parts(b.parts, "EP_BG_", &b.object(), true, firstPart);
  b.segments = makeChain(s, n, 6);
  s.parts(b.explosions, "BOM_", &b.object(), false);
  b.coinReward = s.coin;
  b.stageClear = s.clear;
  std::vector<sky::GameObject*> segs;
  for (auto& r : b.segments) segs.push_back(&r->object());
  return segs;
}

/// Step k of `steps` (0.2 s apart) drops the two segments k from the tail; the last step drops
/// the three left.
void expectTailDrops(const std::vector<double>& at, int steps) {
  const int n = static_cast<int>(at.size());
  for (int i = 0; i < n; ++i) {
    const int step = i <= 2 ? steps - 1 : (n - 1 - i) / 2;
    EXPECT_NEAR(at[static_cast<size_t>(i)], 0.2 * step, 0.03) << "segment " << i;
  }
}

TEST(Boss0301, BlowsUpFromTheTailTwoAtATimeAndClears4_6sAfterItsDefeatStarts) {
  bt::BossStage s;
  LongChainBoss* b = s.addBoss<LongChainBoss>();
  const std::vector<sky::GameObject*> segs = setUpChain(s, *b, 19, 1);
  s.run(1.5f);

  s.beat(std::span(b->parts).first(17));
  s.run(2.f);
  EXPECT_EQ(b->routineCount("DEAD"), 0);  // one part left
  s.beat({&b->parts[17]});
  ASSERT_GT(s.runUntil([&] { return b->routineCount("DEAD") > 0; }, 1.1f), 0.f);
  for (auto& r : b->segments) EXPECT_EQ(r->pathSpeed, 0.f);
  EXPECT_TRUE(b->explosions[8]->activeSelf());  // BOM_9 first, detached
  EXPECT_EQ(b->explosions[8]->parent(), nullptr);
  EXPECT_FALSE(b->explosions[7]->activeSelf());

  expectTailDrops(watchDrops(s, segs, 4.7f), 9);
  EXPECT_TRUE(s.cleared());
  EXPECT_FALSE(b->object().activeSelf());
  EXPECT_EQ(s.coin->parent(), nullptr);
}

TEST(Boss0301, AChainWithMissingOrFewerSegmentsStillBlowsUpAndClearsOnTime) {
  for (int n : {19, 12, 25}) {
    SCOPED_TRACE(n);
    bt::BossStage s;
    LongChainBoss* b = s.addBoss<LongChainBoss>();
    b->segments = makeChain(s, n, 6);
    std::vector<sky::GameObject*> segs;
    for (auto& r : b->segments) segs.push_back(&r->object());
    s.world().destroy(segs[3]);
    segs.erase(segs.begin() + 3);
    b->segments.push_back(nullptr);  // an empty entry
    b->stageClear = s.clear;
    EXPECT_NEAR(s.runUntil([&] { return s.cleared(); }, 6.f), 4.6f, 0.03f);
    for (sky::GameObject* seg : segs) EXPECT_FALSE(seg->activeSelf());
  }
}

TEST(Boss17, BeatenAsSoonAsItsHeadPartGoesAndClears3_4sLater) {
  bt::BossStage s;
  ShortChainBoss* b = s.addBoss<ShortChainBoss>();
  const std::vector<sky::GameObject*> segs = setUpChain(s, *b, 17, 0);
  s.run(1.5f);

  s.beat({&b->parts[0]});  // the other sixteen parts still stand
  ASSERT_GT(s.runUntil([&] { return b->routineCount("DEAD") > 0; }, 1.1f), 0.f);
  EXPECT_TRUE(b->explosions[0]->activeSelf());  // BOM_1 first
  EXPECT_FALSE(b->explosions[1]->activeSelf());
  expectTailDrops(watchDrops(s, segs, 3.5f), 8);
  EXPECT_TRUE(s.cleared());
  EXPECT_TRUE(b->explosions[7]->activeSelf());
  EXPECT_TRUE(b->parts[5]->activeSelf() || !b->object().activeSelf());
}

}  // namespace
