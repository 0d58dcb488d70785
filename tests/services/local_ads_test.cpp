// The local advertising back end: its own card, watched to the end or closed early, over a
// result panel whose buttons it keeps from the touches meant for the card.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/services/ad_overlay.h"
#include "game/services/leaderboard.h"
#include "tests/services/services_fixture.h"

using namespace svc;

namespace {

// A press and release at a reference-screen point.
void tap(ServicesWorld& s, sky::Vec2 at) {
  s.world().input().setPointer(true, at);
  s.frames(1);
  s.world().input().setPointer(false, at);
  s.frames(1);
}

AdOverlay* card(ServicesWorld& s) {
  sky::GameObject* o = s.world().find("Main Camera/SERVICES_AD_CARD(Clone)");
  return o ? o->get<AdOverlay>() : nullptr;
}

// The centre of the card's close button.
sky::Vec2 closeButton(ServicesWorld& s) {
  const sky::UiRect& r = card(s)->CLOSE->rect;
  return r.anchor * s.world().screenSize() + r.offset;
}

}  // namespace

TEST(LocalAds, ViewingClosedEarlyPaysNothingAndOneWatchedToTheEndPays) {
  PanelWorld s(Clients::Local, true);
  s.die();
  ASSERT_TRUE(s.ads().rewardReady());
  s.ads().ShowRewardAd();
  s.frames(1);
  ASSERT_NE(card(s), nullptr);
  s.world().runSeconds(2);
  tap(s, closeButton(s));
  s.frames(2);
  EXPECT_EQ(card(s), nullptr);
  EXPECT_NEAR(s.profile().coin, 520.f, 1e-3);
  EXPECT_FALSE(s.ads().wait_complite);
  EXPECT_EQ(s.coins(), "120");

  ASSERT_TRUE(s.ads().rewardReady());
  s.ads().ShowRewardAd();
  s.frames(1);
  const float seconds = card(s)->REWARDED_SECONDS;
  s.world().runSeconds(seconds + 0.1f);  // in real time: game time stands still on the panel
  EXPECT_TRUE(card(s)->watchedToEnd());
  s.frames(2);
  EXPECT_NEAR(s.profile().coin, 640.f, 1e-3) << "paid at the end of the countdown";
  tap(s, closeButton(s));
  s.frames(2);
  EXPECT_EQ(card(s), nullptr);
  EXPECT_EQ(s.coins(), "240");
  EXPECT_NEAR(s.saved().coin, 640.f, 1e-3);
}

TEST(LocalAds, CardKeepsTouchesFromTheButtonsBehindAndGoesWithItsScene) {
  PanelWorld s(Clients::Local, true);
  // A button of the panel right under the card's close button.
  sky::GameObject* rate = s.world().create("RATE");
  rate->add<URL_RATING>();
  rate->add<sky::BoxCollider>()->size = sky::Vec3(20, 20, 0.2f);
  rate->setPosition({0, 0, 10});
  s.die();
  s.ads().ShowRewardAd();
  s.frames(1);
  tap(s, s.world().screenSize() * 0.5f);
  EXPECT_TRUE(s.world().platform().urls().opened().empty());

  // Leaving the scene while the card shows counts as closing it early.
  s.world().loadScene("A_STAGE_12");
  s.frames(3);
  EXPECT_NEAR(s.profile().coin, 520.f, 1e-3);
  EXPECT_TRUE(s.ads().rewardReady());
  tap(s, s.world().screenSize() * 0.5f);
  s.frames(1);
}
