// BOSS_010 and its moving gun platform BOSS_010_WP.
#include <gtest/gtest.h>

#include "game/bosses/guns_then_body_boss.h"
#include "tests/support/pattern_fixture.h"

namespace {

TEST(Boss010, BeatenWithoutWp7AndWp8WhichStayActiveAfterTheClear) {
  bt::BossStage s;
  GunsThenBodyBoss* b = s.addBoss<GunsThenBodyBoss>();
  s.parts(b->parts, "WP", &b->object(), true);
  // Indices 6 to 9 are WP7 to WP10, which stay off until the second phase.
  for (size_t k = 6; k < 10; ++k) b->parts[k]->setActive(false);
  b->body = s.part("BODY", &b->object(), false);
  b->stageClear = s.clear;
  b->coinReward = s.coin;
  s.run(1.5f);
  EXPECT_FALSE(b->body->activeSelf());

  s.beat(std::span(b->parts).first(6));
  s.run(1.1f);  // the next poll switches the second phase on
  EXPECT_TRUE(b->body->activeSelf());
  for (size_t k = 6; k < 10; ++k) EXPECT_TRUE(b->parts[k]->activeSelf()) << "WP" << k + 1;

  // Indices 8 and 9 are WP9 and WP10. WP7 and WP8 are left standing on purpose, to show that the
  // clear does not wait for them.
  s.beat({&b->body, &b->parts[8], &b->parts[9]});
  EXPECT_GT(s.runUntil([&] { return s.cleared(); }, 5.f), 2.2f);
  EXPECT_TRUE(b->parts[6]->activeSelf());
  EXPECT_TRUE(b->parts[7]->activeSelf());
  EXPECT_EQ(s.coin->parent(), nullptr);  // detached before it is shown
}

TEST(Boss010Wp, PlatformSwingsOutWithItsGunAndComesBack) {
  bt::BossStage s;
  SwingingGunPlatform* p = s.addBoss<SwingingGunPlatform>("PLATFORM");
  // The two points are 6 units apart, so at speed 4 the way out takes 1.5 s and fits into the out
  // time of 2 s.
  p->speed = 4;
  p->restTime = 1;
  p->outTime = 2;
  p->restPoint = s.part("TP1", nullptr);
  p->outPoint = s.part("TP2", nullptr);
  p->outPoint->setPosition({6, 0, 0});
  p->platform = s.part("DECK", &p->object());
  p->guns = s.part("GUN", p->platform.get(), false);
  p->hitBox = s.part("BOX", p->platform.get(), false);

  s.run(0.9f);
  EXPECT_FALSE(p->headingOut);
  EXPECT_NEAR(p->platform->position().x, 0.f, 0.05f);  // hovers on TP1
  s.run(1.2f);                                         // 2.1 s: 1.1 s out
  EXPECT_TRUE(p->headingOut);
  EXPECT_TRUE(p->guns->activeSelf());
  EXPECT_TRUE(p->hitBox->activeSelf());
  // 1.1 s of travel at 4 units per second gives 4.4.
  EXPECT_NEAR(p->platform->position().x, 4.4f, 0.1f);
  s.run(1.f);  // 3.1 s: back toward TP1, gun off
  EXPECT_FALSE(p->headingOut);
  EXPECT_FALSE(p->guns->activeSelf());
  // The platform turned back at 3 s, so 0.1 s later it is about 0.4 units short of the outer
  // point.
  EXPECT_LT(p->platform->position().x, 6.f);
}

}  // namespace
