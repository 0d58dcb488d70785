// The rewarded advertisement of the result panels through the scriptable fake: what a viewing
// pays, when it pays nothing, rewards that arrive late, and which ad units are asked for.
#include <gtest/gtest.h>

#include "game/run/dead_pannel.h"
#include "tests/services/services_fixture.h"

using namespace svc;

namespace {

// Stage 12 with its game-over panel. The panel converts a coin score of 100 into 120 coins:
// coin factor 0, edit factor 4/3, so (100 + 0) x 0.45 x 4/3 x 2 = 120.
struct Panel : ServicesWorld {
  sky::ObjRef panel, coinText;
  Panel() {
    saveProfile(defaultPlayerData());  // 400 coins
    world().registerScene("A_STAGE_12", [this](sky::World& w) {
      sky::GameObject* cam = w.create("Main Camera");
      cam->setTag("MainCamera");
      cam->add<sky::Camera>();
      panel = w.create("DEAD_PANNEL");
      panel->setActive(false);
      DEAD_PANNEL* d = panel->add<DEAD_PANNEL>();
      coinText = w.create("COIN_PLUS_TXT", panel.get());
      d->COIN_PLUS_TXT = coinText->add<sky::TextMesh>();
      d->Coin_EDIT = true;
      d->COIN_EDIT_NUMBER = 4.f / 3.f;
    });
    world().loadSceneNow("A_STAGE_12");
    frames(3);  // the managers start and the first advertisements load
  }
  /// The run ends with `coinScore` and the panel pays.
  void die(float coinScore = 100) {
    lv().EP_COIN_PLUS = 0;
    lv().COIN_SCORE = coinScore;
    panel->setActive(true);
    frames(1);
  }
  std::string coins() { return coinText->get<sky::TextMesh>()->text; }
};

}  // namespace

TEST(RewardedAd, TwoViewingsOnOnePanelPay120Then240) {
  Panel s;
  s.die();
  ASSERT_EQ(s.coins(), "120");
  ASSERT_NEAR(s.profile().coin, 520.f, 1e-3);
  ASSERT_TRUE(s.ads().rewardReady());

  s.ads().ShowRewardAd();
  s.frames(3);
  EXPECT_NEAR(s.profile().coin, 640.f, 1e-3);
  EXPECT_NEAR(s.saved().coin, 640.f, 1e-3);
  EXPECT_EQ(s.coins(), "240");
  EXPECT_TRUE(s.ads().wait_complite);
  EXPECT_FALSE(s.ads().rewardAdREADY);

  ASSERT_TRUE(s.ads().rewardReady()) << "the next one was loaded at the show";
  s.ads().ShowRewardAd();
  s.frames(3);
  EXPECT_NEAR(s.profile().coin, 880.f, 1e-3);
  EXPECT_NEAR(s.saved().coin, 880.f, 1e-3);
  EXPECT_EQ(s.coins(), "480");
}

TEST(RewardedAd, AbandonedViewingPaysNothing) {
  Panel s;
  s.fakeAds->scriptViewing({sky::FakeViewing::End::Abandoned});
  s.die();
  s.ads().ShowRewardAd();
  s.frames(3);
  EXPECT_NEAR(s.profile().coin, 520.f, 1e-3);
  EXPECT_EQ(s.coins(), "120");
  EXPECT_FALSE(s.ads().wait_complite);
  EXPECT_TRUE(s.ads().rewardReady()) << "another one is offered";
}

TEST(RewardedAd, LateRewardAfterReplayPaysTheOfferedAmountAndLeavesTheNewRun) {
  Panel s;
  s.fakeAds->scriptViewing({sky::FakeViewing::End::Watched, 60, 1});
  s.die();
  s.ads().ShowRewardAd();
  s.frames(2);
  s.world().loadScene("A_STAGE_12");  // replay before the reward arrives
  s.frames(2);
  s.lv().COIN_SCORE = 7;  // the new run's coins so far
  s.frames(70);

  EXPECT_NEAR(s.profile().coin, 640.f, 1e-3);
  EXPECT_NEAR(s.saved().coin, 640.f, 1e-3);
  EXPECT_FLOAT_EQ(s.lv().COIN_SCORE, 7.f);
}

TEST(RewardedAd, CoinsPickedUpAfterTheConversionAreNotPaidAgain) {
  Panel s;
  s.die();
  s.lv().COIN_SCORE += 5 * 0.3f;  // a kill-count stage goes on: a coin touched after the payment
  s.ads().ShowRewardAd();
  s.frames(3);
  EXPECT_NEAR(s.profile().coin, 640.f, 1e-3);
  EXPECT_NEAR(s.lv().COIN_SCORE, 240.f, 1e-3);
  EXPECT_EQ(s.coins(), "240");
}

TEST(RewardedAd, NothingIsOfferedWhileNoneIsLoaded) {
  Panel s;
  s.fakeAds->scriptLoad({sky::FakeFault::Refuse});
  s.die();
  s.ads().ShowRewardAd();  // the one loaded at start
  s.frames(3);
  ASSERT_NEAR(s.profile().coin, 640.f, 1e-3);
  // Its successor failed to load: no viewing is offered, nothing retries until the next load.
  EXPECT_FALSE(s.ads().rewardReady());
  const size_t shows = s.fakeAds->shown.size();
  s.ads().ShowRewardAd();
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
      s.ads().ShowRewardAd();
      s.ads().ShowFrontAd();
      EXPECT_TRUE(s.fakeAds->shown.empty());
    }
  }
  ServicesWorld s(Clients::Fakes, nullptr, R"({"ad_test_device_2": "DEV2"})");
  s.ads().testDevices = {"SCENE1", "SCENE2"};
  s.frames(1);
  EXPECT_EQ(s.fakeAds->config.testDeviceIds, (std::vector<std::string>{"SCENE1", "DEV2"}));
}
