// BOSS_010 and its moving gun platform BOSS_010_WP.
#include <gtest/gtest.h>

#include "game/bosses/boss_010.h"
#include "pattern_fixture.h"

namespace {

// The first six WP make up the first phase. BODY and the last four WP come on in the second, where
// the clear needs BODY, WP[8] and WP[9] gone.
TEST(Boss010, BeatenWithoutWp7AndWp8WhichStayActiveAfterTheClear) {
  bt::BossStage s;
  BOSS_010* b = s.addBoss<BOSS_010>();
  s.parts(b->WP, "WP", &b->object(), true);
  for (size_t k = 6; k < 10; ++k) b->WP[k]->setActive(false);
  b->BODY = s.part("BODY", &b->object(), false);
  b->MISSION_CL = s.clear;
  b->BOSS_COIN = s.coin;
  s.run(1.5f);
  EXPECT_FALSE(b->BODY->activeSelf());

  s.beat(std::span(b->WP).first(6));
  s.run(1.1f);  // the next poll switches the second phase on
  EXPECT_TRUE(b->BODY->activeSelf());
  for (size_t k = 6; k < 10; ++k) EXPECT_TRUE(b->WP[k]->activeSelf()) << "WP" << k + 1;

  // WP[6] and WP[7] stay up here; if the defeat counted them, no clear would come within the 5 s
  // below.
  s.beat({&b->BODY, &b->WP[8], &b->WP[9]});
  EXPECT_GT(s.runUntil([&] { return s.cleared(); }, 5.f), 2.2f);
  EXPECT_TRUE(b->WP[6]->activeSelf());
  EXPECT_TRUE(b->WP[7]->activeSelf());
  EXPECT_EQ(s.coin->parent(), nullptr);  // detached before it is shown
}

TEST(Boss010Wp, PlatformSwingsOutWithItsGunAndComesBack) {
  bt::BossStage s;
  BOSS_010_WP* p = s.addBoss<BOSS_010_WP>("PLATFORM");
  p->SPEED = 4;
  // The platform leaves TP1 at 1 s and turns back at 1 + 2 = 3 s, so the samples at 0.9, 2.1 and
  // 3.1 s fall in the hover, the way out and the return.
  p->WAIT1 = 1;
  p->STOP_WAIT1 = 2;
  p->TP1 = s.part("TP1", nullptr);
  p->TP2 = s.part("TP2", nullptr);
  p->TP2->setPosition({6, 0, 0});
  p->WP1 = s.part("DECK", &p->object());
  p->WP_MISSLE = s.part("GUN", p->WP1.get(), false);
  p->WP_EG_BOX = s.part("BOX", p->WP1.get(), false);

  s.run(0.9f);
  EXPECT_FALSE(p->UP);
  EXPECT_NEAR(p->WP1->position().x, 0.f, 0.05f);  // hovers on TP1
  s.run(1.2f);                                    // 2.1 s: 1.1 s out
  EXPECT_TRUE(p->UP);
  EXPECT_TRUE(p->WP_MISSLE->activeSelf());
  EXPECT_TRUE(p->WP_EG_BOX->activeSelf());
  // 1.1 s at 4 units per second gives 4.4, still short of TP2 at 6.
  EXPECT_NEAR(p->WP1->position().x, 4.4f, 0.1f);
  s.run(1.f);  // 3.1 s: back toward TP1, gun off
  EXPECT_FALSE(p->UP);
  EXPECT_FALSE(p->WP_MISSLE->activeSelf());
  EXPECT_LT(p->WP1->position().x, 6.f);
}

}  // namespace
