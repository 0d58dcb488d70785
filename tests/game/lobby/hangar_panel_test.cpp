// The lobby's hangar, stepped headless in the shipped "LOBBY" scene and touched through the
// pointer: figures and prices by level, purchases and their save, refusals, unlocking and the
// selection buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/display/text_table.h"
#include "game/core/craft_growth.h"
#include "game/lobby/hangar_panel.h"
#include "game/lobby/hangar_rules.h"
#include "game/run/stage_clear.h"
#include "tests/support/lobby_fixture.h"

using lobbytest::LobbyWorld;

namespace {

std::string two(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

HangarPanel* hangar(LobbyWorld& lw) {
  sky::GameObject* o = lw.find("LOBBY_HANGAR");
  return o ? o->get<HangarPanel>() : nullptr;
}

bool shown(LobbyWorld& lw, const std::string& name) {
  sky::GameObject* o = lw.findAny(name);
  EXPECT_NE(o, nullptr) << "no object " << name;
  return o && o->activeInHierarchy();
}

// The only display model (or price panel) shown among the names made by `name(n)`.
template <class F>
std::string onlyShown(LobbyWorld& lw, F name) {
  std::string out;
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99}) {
    const std::string s = name(n);
    if (s.empty() || !lw.findAny(s)) continue;
    if (shown(lw, s)) out += (out.empty() ? "" : ",") + s;
  }
  return out;
}

struct FigureCase {
  bool wingman;
  int level;
  const char *lv, *lvNext, *at, *atNext, *hp, *hpNext, *price;
};

}  // namespace

TEST(Hangar, FiguresAndPriceFollowTheChosenCraftsLevel) {
  const FigureCase cases[] = {
      {false, 0, "LV0", "LV1", "40", "43", "100", "108", "200"},
      {false, 1, "LV1", "LV2", "43", "47", "108", "118", "229"},
      {false, 2, "LV2", "LV3", "47", "51", "118", "128", "261"},
      {true, 0, "LV0", "LV1", "20", "22", nullptr, nullptr, "70"},
      {true, 1, "LV1", "LV2", "22", "24", nullptr, nullptr, "80"},
      {true, 2, "LV2", "LV3", "24", "26", nullptr, nullptr, "91"},
  };
  for (const FigureCase& c : cases) {
    SCOPED_TRACE((c.wingman ? "wingman level " : "craft level ") + std::to_string(c.level));
    LobbyWorld lw;
    lw.profile().craftNumber = 1;
    lw.profile().wingmanNumber = 1;
    (c.wingman ? lw.profile().wingmanLevels[0] : lw.profile().craftLevels[0]) = c.level;
    lw.openLobby();
    const std::string p = c.wingman ? "MINI_" : "";
    EXPECT_EQ(lw.text(p + "PP_LV_TXT"), c.lv);
    EXPECT_EQ(lw.text(p + "PP_LV_TXT_1"), c.lv);
    EXPECT_EQ(lw.text(p + "PP_LV_NEXT_TXT"), c.lvNext);
    EXPECT_EQ(lw.text(p + "PP_AT_TXT"), c.at);
    EXPECT_EQ(lw.text(p + "PP_AT_TXT_1"), c.at);
    EXPECT_EQ(lw.text(p + "PP_AT_NEXT_TXT"), c.atNext);
    if (c.hp) {
      EXPECT_EQ(lw.text("PP_HP_TXT"), c.hp);
      EXPECT_EQ(lw.text("PP_HP_TXT_1"), c.hp);
      EXPECT_EQ(lw.text("PP_HP_NEXT_TXT"), c.hpNext);
    }
    EXPECT_EQ(lw.text(p + "COIN_LV_UP_PRISE_TXT"), c.price);
    // The price is the start value grown in single precision, not a rounded figure.
    HangarPanel* h = hangar(lw);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(c.wingman ? h->wingmanPrice : h->craftPrice,
              growBy(c.wingman ? 70.f : 200.f, 7.f, c.level));
  }
}

// Levels far past what play reaches (an edited save or cloud copy holds up to 999) show a price
// the player could pay at most, never "0"; at the highest level nothing more is sold.
TEST(Hangar, PricesStayBoundedUpToTheHighestLevel) {
  struct Case {
    bool wingman;
    int level;
    const char *price, *lvNext;
  };
  const Case cases[] = {
      {false, 115, "933,477,440", "LV116"},  // the last price below the bound
      {false, 116, "1,000,000,000", "LV117"},
      {false, 625, "1,000,000,000", "LV626"},  // the float price was infinite from here
      {true, 998, "1,000,000,000", "LV999"},
      {false, 999, "-", "-"},
      {true, 999, "-", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.wingman ? "wingman level " : "craft level ") + std::to_string(c.level));
    LobbyWorld lw;
    lw.profile().craftNumber = 1;
    lw.profile().wingmanNumber = 1;
    lw.profile().coin = 2e9f;
    int& level = c.wingman ? lw.profile().wingmanLevels[0] : lw.profile().craftLevels[0];
    level = c.level;
    lw.openLobby();
    const std::string p = c.wingman ? "MINI_" : "";
    EXPECT_EQ(lw.text(p + "COIN_LV_UP_PRISE_TXT"), c.price);
    EXPECT_EQ(lw.text(p + "PP_LV_NEXT_TXT"), c.lvNext);
    // A purchase at the highest level takes nothing and leaves the level a record can hold.
    lw.touch(c.wingman ? "PP_LV_MINI_UP" : "PP_LV_UP");
    lw.touch(c.wingman ? "MINI_COIN_PRISE" : "COIN_PRISE");
    EXPECT_EQ(level, std::min(c.level + 1, kMaxCraftLevel));
    const float paid =
        c.level == kMaxCraftLevel
            ? 0.f
            : std::min(growBy(c.wingman ? 70.f : 200.f, 7.f, c.level), kMaxLevelPrice);
    EXPECT_EQ(lw.profile().coin, 2e9f - paid);
  }
}

TEST(Hangar, BuyingLevelsTakesEachPriceAndSavesLevelAndCoinsInOneRecord) {
  LobbyWorld lw;
  lw.profile().craftNumber = 1;
  lw.profile().coin = 1000;
  lw.openLobby();
  lw.touch("PP_LV_UP");
  ASSERT_TRUE(shown(lw, "LV_UP_PRISE"));

  lw.touch("COIN_PRISE");
  EXPECT_EQ(lw.profile().craftLevels[0], 1);
  EXPECT_EQ(lw.profile().coin, 800.f);
  EXPECT_TRUE(shown(lw, "PORTAL3"));
  EXPECT_EQ(lw.text("COIN_LV_UP_PRISE_TXT"), "229");
  EXPECT_EQ(lw.text("COIN_TOTAL_TXT"), "800");
  // One save holds the new level together with the coins it cost.
  PlayerData saved = lw.saved();
  EXPECT_EQ(saved.craftLevels[0], 1);
  EXPECT_EQ(saved.coin, 800.f);

  lw.touch("COIN_PRISE");
  const float paid = growBy(200.f, 7.f, 1);  // 200 × 8/7, the price of level 1
  EXPECT_EQ(lw.profile().craftLevels[0], 2);
  EXPECT_EQ(lw.profile().coin, 800.f - paid);
  EXPECT_EQ(lw.text("PP_LV_TXT"), "LV2");
  EXPECT_EQ(lw.text("COIN_LV_UP_PRISE_TXT"), "261");
  EXPECT_EQ(lw.text("COIN_TOTAL_TXT"), "571");
  saved = lw.saved();
  EXPECT_EQ(saved.craftLevels[0], 2);
  EXPECT_EQ(saved.coin, 800.f - paid);
  // The other craft's levels are untouched.
  EXPECT_EQ(saved.craftLevels[1], 2);
  EXPECT_EQ(saved.wingmanLevels[0], 0);
}

TEST(Hangar, WingmanPurchaseRaisesOnlyTheChosenWingman) {
  LobbyWorld lw;
  lw.profile().wingmanNumber = 7;
  lw.profile().wingmanLevels[6] = 1;
  lw.profile().coin = 100;
  lw.openLobby();
  lw.touch("PP_LV_MINI_UP");
  lw.touch("MINI_COIN_PRISE");
  EXPECT_EQ(lw.profile().wingmanLevels[6], 2);
  EXPECT_EQ(lw.profile().coin, 100.f - growBy(70.f, 7.f, 1));
  EXPECT_EQ(lw.text("MINI_PP_AT_TXT_1"), "24");
  EXPECT_EQ(lw.saved().wingmanLevels[6], 2);
  EXPECT_EQ(lw.saved().craftLevels[0], 0);
}

TEST(Hangar, TooFewCoinsAreRefusedWithTheShortageShown) {
  LobbyWorld lw;
  lw.profile().craftNumber = 1;
  lw.profile().craftLevels[0] = 1;
  lw.profile().coin = 228;  // the price is 228.57…
  lw.openLobby();
  lw.touch("PP_LV_UP");
  lw.touch("COIN_PRISE");
  EXPECT_TRUE(shown(lw, "shortage_PANNEL"));
  EXPECT_EQ(lw.text("SHORTAGE_TXT"), "1");
  EXPECT_FALSE(shown(lw, "PORTAL3"));
  EXPECT_EQ(lw.profile().craftLevels[0], 1);
  EXPECT_EQ(lw.profile().coin, 228.f);
  EXPECT_FALSE(lw.hasSaveFile());
  // The panel goes away by itself.
  lw.runUntil([&] { return !shown(lw, "shortage_PANNEL"); }, 4.f);
  EXPECT_FALSE(shown(lw, "shortage_PANNEL"));
}

TEST(Hangar, CraftWithoutLevelsSellNothingAndSayWhy) {
  struct Case {
    int main, wingman;
    const char *model, *fixed, *lvText, *buy, *open;
  };
  const Case cases[] = {
      {6, 1, "PP_06_LOBBY", "PP_FIXED", "PP_LV_TXT", "COIN_PRISE", "PP_LV_UP"},
      {99, 1, "PP_99_LOBBY", "PP_FIXED", "PP_LV_TXT", "COIN_PRISE", "PP_LV_UP"},
      {1, 6, "MINI_PP_06_LOBBY", "MINI_PP_FIXED", "MINI_PP_LV_TXT", "MINI_COIN_PRISE",
       "PP_LV_MINI_UP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    LobbyWorld lw;
    lw.profile().craftNumber = c.main;
    lw.profile().wingmanNumber = c.wingman;
    lw.profile().coin = 5000;
    lw.openLobby();
    const PlayerData before = lw.profile();
    // The craft's own model turns on the stand; in the panel its figures make way for the note.
    EXPECT_TRUE(shown(lw, c.model));
    lw.touch(c.open);
    EXPECT_TRUE(shown(lw, c.fixed));
    EXPECT_EQ(lw.text(c.lvText), sky::localText(lw.world(), "hangar.fixed"));
    lw.touch(c.buy);
    EXPECT_TRUE(shown(lw, "NO_LV_UP_PANNEL"));
    EXPECT_FALSE(shown(lw, "PORTAL3"));
    EXPECT_EQ(lw.profile(), before);
    EXPECT_FALSE(lw.hasSaveFile());
  }
}

TEST(Hangar, ChoosingCraftThreeMovesTheFrameAndShowsItsModelWithoutSaving) {
  LobbyWorld lw;
  lw.profile().highestCleared = 15;
  lw.openLobby();
  // A fresh profile's 0 is craft 1, and the hangar shows craft 1.
  EXPECT_EQ(lw.profile().craftNumber, 1);
  EXPECT_EQ(onlyShown(lw, [](int n) { return "PP_" + two(n) + "_LOBBY"; }), "PP_01_LOBBY");

  lw.touch("PP_LV_UP");
  lw.touch("LV_BUTTEON03");
  EXPECT_EQ(lw.profile().craftNumber, 3);
  EXPECT_EQ(onlyShown(lw, [](int n) { return "PP_" + two(n) + "_LOBBY"; }), "PP_03_LOBBY");
  EXPECT_EQ(onlyShown(lw, [](int n) { return "PP" + two(n) + "_PRISE"; }), "PP03_PRISE");
  sky::GameObject* frame = lw.findAny("PP_SELECT_FRAME");
  sky::GameObject* button = lw.findAny("LV_BUTTEON03");
  ASSERT_TRUE(frame && button);
  EXPECT_EQ(frame->position(), button->position());
  EXPECT_FALSE(lw.hasSaveFile());

  // The wingman side works the same way, beside it.
  lw.touch("LV_UP_PRISE/PP_LV_UP");
  EXPECT_FALSE(shown(lw, "LV_UP_PRISE"));
  lw.touch("PP_LV_MINI_UP");
  lw.touch("LV_MINI_BUTTEON07");
  EXPECT_EQ(lw.profile().wingmanNumber, 7);
  EXPECT_EQ(onlyShown(lw, [](int n) { return "MINI_PP_" + two(n) + "_LOBBY"; }),
            "MINI_PP_07_LOBBY");
  EXPECT_EQ(lw.findAny("MINI_PP_SELECT_FRAME")->position(),
            lw.findAny("LV_MINI_BUTTEON07")->position());
  EXPECT_EQ(lw.profile().craftNumber, 3);
}

TEST(Hangar, SelectionButtonsOpenAtTheirUnlockStage) {
  LobbyWorld lw;
  for (const CraftUnlock& u : kCraftUnlocks) {
    const std::string button = (u.wingman ? "LV_MINI_BUTTEON" : "LV_BUTTEON") + two(u.number);
    for (int cleared : {u.stage - 1, u.stage}) {
      lw.profile().highestCleared = cleared;
      lw.openLobby();
      EXPECT_EQ(lw.findAny(button)->activeSelf(), cleared >= u.stage)
          << button << " with stage " << cleared << " cleared";
    }
  }
  // Craft 1, 6, 9 and wingmen 1, 6, 7 are there from the start.
  lw.profile().highestCleared = 0;
  lw.openLobby();
  for (const char* b : {"LV_BUTTEON01", "LV_BUTTEON06", "LV_BUTTEON09", "LV_MINI_BUTTEON01",
                        "LV_MINI_BUTTEON06", "LV_MINI_BUTTEON07"})
    EXPECT_TRUE(lw.findAny(b)->activeSelf()) << b;
}

// The king's craft 99 is the reward of the last stage: locked, with "119" on its lock, until
// stage 119 was cleared.
TEST(Hangar, TheSpecialCraftOpensWithTheLastStage) {
  for (int cleared : {0, 118, 119}) {
    LobbyWorld lw;
    lw.profile().highestCleared = cleared;
    lw.openLobby();
    lw.touch("PP_LV_UP");
    lw.world().tick();
    EXPECT_EQ(lw.findAny("LV_BUTTEON99")->activeSelf(), cleared >= 119) << cleared;
    sky::GameObject* lock = lw.findAny("LV_UP_PRISE")->findChild("TILES/TILE_99/LOCK");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->activeInHierarchy(), cleared < 119) << cleared;
    EXPECT_EQ(lock->findChild("STAGE")->get<sky::TextMesh>()->text, "119");
  }
}

TEST(Hangar, ALockedTileShowsItsLockAndTheStageThatOpensIt) {
  for (int cleared : {4, 5}) {
    LobbyWorld lw;
    lw.profile().highestCleared = cleared;
    lw.openLobby();
    lw.touch("PP_LV_UP");
    lw.world().tick();
    sky::GameObject* lock = lw.findAny("LV_UP_PRISE")->findChild("TILES/TILE_02/LOCK");
    EXPECT_EQ(lock->activeInHierarchy(), cleared < 5) << cleared;
    EXPECT_EQ(lock->findChild("STAGE")->get<sky::TextMesh>()->text, "5");
  }
}

TEST(Hangar, AnOpenPanelShieldsTheButtonsBehindIt) {
  LobbyWorld lw;
  lw.openLobby();
  lw.touch("PP_LV_UP");
  // The stage-select button lies under the panel: the touch lands on the panel.
  const sky::Animator* screens = lw.findAny("LOBBY")->get<sky::Animator>();
  lw.touch("NEXT");
  lw.runUntil([] { return false; }, 0.5f);
  EXPECT_EQ(screens->state, "LOBBY_1") << "the lobby stays on its front";
  // The panel's own close button closes it, and the stage-select button answers again.
  lw.touch("LV_UP_PRISE/PP_LV_UP");
  EXPECT_FALSE(shown(lw, "LV_UP_PRISE"));
  lw.touch("NEXT");
  EXPECT_EQ(screens->state, "LOBBY_2");
}

TEST(Hangar, TheStageClearAnnouncesTheCraftTheHangarUnlocks) {
  LobbyWorld lw;
  ASSERT_TRUE(lw.world().loadSceneNow("A_STAGE_5"));
  sky::GameObject* o = lw.findAny("GET_TR");
  ASSERT_NE(o, nullptr);
  UnlockedCraftShow* announce = o->get<UnlockedCraftShow>();
  ASSERT_NE(announce, nullptr);
  for (int stage = 1; stage <= 119; ++stage) {
    const sky::TemplateRef* model = announce->modelForStage(stage);
    std::string want;
    for (const CraftUnlock& u : kCraftUnlocks)
      if (u.stage == stage) want = (u.wingman ? "MINI_PP" : "PP") + two(u.number);
    EXPECT_EQ(model && *model ? (*model)->name() : "", want) << "stage " << stage;
  }
}
