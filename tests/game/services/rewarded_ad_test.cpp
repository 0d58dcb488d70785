// The rewarded advertisement of the result panels through the scriptable fake: what a viewing
// pays, when it pays nothing, rewards that arrive late, and which ad units are asked for.
#include <gtest/gtest.h>

#include "game/services/ad_button.h"
#include "tests/support/services_fixture.h"

using namespace svc;

using Panel = PanelWorld;

TEST(RewardedAd, TwoViewingsOnOnePanelPay120Then240) {
  Panel s;
  s.die();
  ASSERT_EQ(s.coins(), "120");
  ASSERT_NEAR(s.profile().coin, 520.f, 1e-3);
  ASSERT_TRUE(s.ads().rewardReady());

  s.ads().showRewarded();
  s.frames(3);
  EXPECT_NEAR(s.profile().coin, 640.f, 1e-3);
  EXPECT_NEAR(s.saved().coin, 640.f, 1e-3);
  EXPECT_EQ(s.coins(), "240");
  EXPECT_TRUE(s.ads().rewardPaidOut);
  EXPECT_FALSE(s.ads().rewardAdREADY);

  ASSERT_TRUE(s.ads().rewardReady()) << "the next one was loaded at the show";
  s.ads().showRewarded();
  s.frames(3);
  EXPECT_NEAR(s.profile().coin, 880.f, 1e-3);
  EXPECT_NEAR(s.saved().coin, 880.f, 1e-3);
  EXPECT_EQ(s.coins(), "480");
}

// The paid flag belongs to one panel's offer: a later stage's panel shows what it pays, not the
// stage context's live coin score (which goes on counting coins touched after the conversion).
TEST(RewardedAd, AViewingOnOnePanelLeavesALaterPanelShowingWhatItPays) {
  Panel s;
  s.die();
  s.ads().showRewarded();
  s.frames(3);
  ASSERT_EQ(s.coins(), "240");
  ASSERT_NEAR(s.profile().coin, 640.f, 1e-3);

  s.world().loadScene("A_STAGE_12");  // the next run
  s.frames(2);
  s.die(50);  // (50 + 0) x 0.45 x 4/3 x 2 = 60
  EXPECT_FALSE(s.ads().rewardPaidOut) << "the new panel's offer is not paid yet";
  EXPECT_EQ(s.coins(), "60");
  s.lv().coinScore += 9;  // coins touched after the conversion
  s.frames(3);
  EXPECT_EQ(s.coins(), "60");
  EXPECT_NEAR(s.profile().coin, 700.f, 1e-3);

  s.ads().showRewarded();  // its own viewing doubles its own figure
  s.frames(3);
  EXPECT_EQ(s.coins(), "120");
  EXPECT_NEAR(s.profile().coin, 760.f, 1e-3);
}

TEST(RewardedAd, AbandonedViewingPaysNothing) {
  Panel s;
  s.fakeAds->scriptViewing({sky::FakeViewing::End::Abandoned});
  s.die();
  s.ads().showRewarded();
  s.frames(3);
  EXPECT_NEAR(s.profile().coin, 520.f, 1e-3);
  EXPECT_EQ(s.coins(), "120");
  EXPECT_FALSE(s.ads().rewardPaidOut);
  EXPECT_TRUE(s.ads().rewardReady()) << "another one is offered";
}

TEST(RewardedAd, LateRewardAfterReplayPaysTheOfferedAmountAndLeavesTheNewRun) {
  Panel s;
  s.fakeAds->scriptViewing({sky::FakeViewing::End::Watched, 60, 1});
  s.die();
  s.ads().showRewarded();
  s.frames(2);
  s.world().loadScene("A_STAGE_12");  // replay before the reward arrives
  s.frames(2);
  s.lv().coinScore = 7;  // the new run's coins so far
  s.frames(70);

  EXPECT_NEAR(s.profile().coin, 640.f, 1e-3);
  EXPECT_NEAR(s.saved().coin, 640.f, 1e-3);
  EXPECT_FLOAT_EQ(s.lv().coinScore, 7.f);
}

TEST(RewardedAd, CoinsPickedUpAfterTheConversionAreNotPaidAgain) {
  Panel s;
  s.die();
  s.lv().coinScore += 5 * 0.3f;  // a kill-count stage goes on: a coin touched after the payment
  s.ads().showRewarded();
  s.frames(3);
  EXPECT_NEAR(s.profile().coin, 640.f, 1e-3);
  EXPECT_NEAR(s.lv().coinScore, 240.f, 1e-3);
  EXPECT_EQ(s.coins(), "240");
}

TEST(RewardedAd, ButtonOffersAViewingOnlyWhileOneIsLoadedAndTheRunWasPaid) {
  Panel s;
  sky::GameObject* button = s.world().create("AD_BUTTON");
  sky::UIImage* plate = button->add<sky::UIImage>();
  plate->raycastTarget = true;
  AdButton* ad = button->add<AdButton>();
  s.frames(1);
  EXPECT_FALSE(ad->shown()) << "loaded, but no run paid yet";
  EXPECT_FALSE(plate->enabled()) << "and it takes no touch";

  s.fakeAds->scriptLoad({sky::FakeFault::Refuse});  // the next load fails
  s.die();
  s.frames(1);
  ASSERT_TRUE(ad->shown());
  EXPECT_TRUE(plate->enabled());
  ad->onPointerUpAsButton();
  s.frames(3);
  ASSERT_NEAR(s.profile().coin, 640.f, 1e-3);
  // Its successor failed to load: nothing is offered, and nothing retries until the next load.
  EXPECT_FALSE(ad->shown());
  const size_t shows = s.fakeAds->shown.size();
  ad->onPointerUpAsButton();
  s.ads().showRewarded();
  s.frames(3);
  EXPECT_EQ(s.fakeAds->shown.size(), shows);
  EXPECT_NEAR(s.profile().coin, 640.f, 1e-3);
}

TEST(AdUnits, TestModeAndReleaseUnitsAsConfigured) {
  struct Case {
    const char* what;
    bool testMode;
    std::string settings;
    std::vector<std::string> loaded;
  };
  const Case cases[] = {
      {"test mode", true, "", {"test-interstitial", "test-rewarded"}},
      {"release, none configured", false, "", {}},
      {"release, set in the settings",
       false,
       R"({"ad_interstitial_unit": "rel-i", "ad_rewarded_unit": "rel-r"})",
       {"rel-i", "rel-r"}},
      {"test mode, units from the settings",
       true,
       R"({"ad_rewarded_test_unit": "mine", "ad_test_device_1": "DEV1"})",
       {"test-interstitial", "mine"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServicesWorld s(Clients::Fakes, nullptr, c.settings);
    s.ads().isTestMode = c.testMode;
    s.frames(3);
    EXPECT_EQ(s.fakeAds->loadedUnits, c.loaded);
    EXPECT_EQ(s.ads().rewardReady(), !c.loaded.empty());
    if (c.loaded.empty()) {
      EXPECT_TRUE(s.world().platform().log().contains("setting ad_rewarded_unit"));
      s.ads().showRewarded();
      s.ads().showInterstitial();
      EXPECT_TRUE(s.fakeAds->shown.empty());
    }
  }
  ServicesWorld s(Clients::Fakes, nullptr, R"({"ad_test_device_2": "DEV2"})");
  s.ads().testDevices = {"SCENE1", "SCENE2"};
  s.frames(1);
  EXPECT_EQ(s.fakeAds->config.testDeviceIds, (std::vector<std::string>{"SCENE1", "DEV2"}));
}
