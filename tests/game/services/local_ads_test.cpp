// The local advertising back end: its own card, watched to the end or closed early, over a
// result panel whose buttons it keeps from the touches meant for the card.
#include <gtest/gtest.h>

#include "engine/display/ui_layout.h"
#include "engine/physics/collider.h"
#include "game/lobby/lobby_navigation.h"
#include "game/services/ad_overlay.h"
#include "game/services/leaderboard.h"
#include "tests/support/services_fixture.h"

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
  sky::GameObject* close = card(s)->object().findChild("CLOSE");
  return sky::layoutUi(*close, close->get<sky::UIImage>()->rect, s.world().screenSize()).centre;
}

}  // namespace

TEST(LocalAds, ViewingClosedEarlyPaysNothingAndOneWatchedToTheEndPays) {
  PanelWorld s(Clients::Local, true);
  s.die();
  ASSERT_TRUE(s.ads().rewardReady());
  s.ads().showRewarded();
  s.frames(1);
  ASSERT_NE(card(s), nullptr);
  s.world().runSeconds(2);
  tap(s, closeButton(s));
  s.frames(2);
  EXPECT_EQ(card(s), nullptr);
  EXPECT_NEAR(s.profile().coin, 520.f, 1e-3);
  EXPECT_FALSE(s.ads().rewardPaidOut);
  EXPECT_EQ(s.coins(), "120");

  ASSERT_TRUE(s.ads().rewardReady());
  s.ads().showRewarded();
  s.frames(1);
  const float seconds = card(s)->rewardedSeconds;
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
  // Behind the card: an interface button, and a stage button that a ray of NEXT_SCENE finds.
  sky::GameObject* rate = s.world().create("RATE");
  sky::UIImage* plate = rate->add<sky::UIImage>();
  plate->rect.size = {584, 1200};
  plate->raycastTarget = true;
  rate->add<RatingLink>();
  sky::GameObject* pause = s.world().create("POUSE");
  pause->add<sky::BoxCollider>()->size = sky::Vec3(20, 20, 0.2f);
  pause->setPosition({0, 0, 10});
  s.world().create("LOBBY_NAVIGATION")->add<LobbyNavigation>();
  s.die();
  s.ads().showRewarded();
  s.frames(1);
  tap(s, s.world().screenSize() * 0.5f);
  EXPECT_TRUE(s.world().platform().urls().opened().empty());
  EXPECT_EQ(s.lobbyLoads, 0);

  // Leaving the scene while the card shows counts as closing it early.
  s.world().loadScene("A_STAGE_12");
  s.frames(3);
  EXPECT_NEAR(s.profile().coin, 520.f, 1e-3);
  EXPECT_FALSE(s.ads().rewardPaidOut);
  EXPECT_TRUE(s.ads().rewardReady());
}
