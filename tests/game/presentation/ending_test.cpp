// The in-game ending (the craft flown to the tree, the tree growing), the closing scene change and
// the credits roll.
#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "game/core/scrolling_rig.h"
#include "game/player/steering.h"
#include "game/presentation/credits_roll.h"
#include "game/presentation/ending.h"
#include "tests/support/story_fixture.h"

namespace {

/// The craft (body, steering target and model tagged "Player") at the origin, the rig, a trigger
/// 20 ahead carrying both ending flags, the rest point 4 beyond it and the tree at scale 1.
struct EndingScene {
  EndingScene() {
    sky::World& w = s.w();
    rig = w.create("MAIN_CTRL")->add<ScrollingRig>();
    rig->speed = 3;
    sky::GameObject* target = w.create("PLAYER_CTRL");
    steering = target->add<Steering>();
    steering->setEnabled(false);  // fields only: no finger in these tests
    sky::GameObject* body = w.create("PLAYER_PLANE");
    glide = body->add<CraftBody>();
    glide->speed = 14;
    craft = body;
    sky::GameObject* model = s.volume("PLAYER_PLANE_0(Clone)", "Player", {0, 0, 0});
    model->setParent(body, true);
    gate = s.volume("TREE_GATE", "Untagged", {0, 0, 20}, {6, 6, 2});
    rest = w.create("TREE_REST");
    rest->setPosition({0, 0, 24});
    tree = w.create("TREE");
    ending = gate->add<EndingFlight>();
    ending->takesOver = ending->toTree = true;
    ending->tree = tree;
    ending->firstStop = gate;
    ending->secondStop = rest;
    probe = s.volume("EP_START", "EP_START", {0, 0, 60}, {40, 12, 2});
    w.setTimeScale(0.1f);
    w.tick();
  }

  st::StoryWorld s;
  ScrollingRig* rig = nullptr;
  Steering* steering = nullptr;
  CraftBody* glide = nullptr;
  sky::GameObject *craft = nullptr, *gate = nullptr, *rest = nullptr, *tree = nullptr;
  sky::GameObject* probe = nullptr;
  EndingFlight* ending = nullptr;
};

TEST(InGameEnding, TakesTheCraftToTheTreeWhichGrowsJustPastTwoAndAHalf) {
  EndingScene e;
  // Any contact with the trigger takes the craft over.
  e.probe->setPosition({0, 0, 20});
  ASSERT_TRUE(e.s.runUntil([&] { return e.ending->flyingToFirstStop; }, 1));
  EXPECT_EQ(e.glide->speed, 0);
  EXPECT_EQ(e.steering->liftedTimeScale, 1.f);
  EXPECT_EQ(e.s.w().timeScale(), 1.f);
  EXPECT_EQ(e.ending->craftBody, e.craft);
  e.probe->setPosition({0, 0, 60});

  // It flies to the trigger at 11 units per second.
  const float z0 = e.craft->position().z;
  e.s.runGame(1);
  EXPECT_NEAR(e.craft->position().z - z0, 11.f, 0.2f);

  // The craft's own contact sends it on to the rest point, where it comes to rest.
  ASSERT_TRUE(e.s.runUntil([&] { return e.ending->flyingToSecondStop; }, 2));
  const double touched = e.s.now();
  EXPECT_FALSE(e.ending->flyingToFirstStop);
  e.s.runGame(1);
  EXPECT_EQ(e.craft->position(), e.rest->position());
  EXPECT_EQ(e.tree->localScale(), sky::Vec3(1));

  // 2 s after the contact the tree grows by the frame time on each axis, and stops just past 2.5.
  ASSERT_TRUE(e.s.runUntil([&] { return e.ending->treeGrowing; }, 2));
  EXPECT_NEAR(e.s.now() - touched, 2.0, 2.0 / 90);
  e.s.runGame(0.5f);
  EXPECT_NEAR(e.tree->localScale().x, 1.5f, 0.03f);
  EXPECT_FLOAT_EQ(e.tree->localScale().y, e.tree->localScale().x);
  EXPECT_FLOAT_EQ(e.rig->speed, 3);
  e.s.runGame(1.6f);
  EXPECT_FLOAT_EQ(e.rig->speed, 1.5f);  // 4 s after the contact
  e.s.runGame(1);
  const float grown = e.tree->localScale().x;
  EXPECT_GT(grown, 2.5f);
  EXPECT_LE(grown, 2.5f + 1.f / 90 + 1e-5f);
  EXPECT_FLOAT_EQ(e.tree->localScale().z, grown);
  EXPECT_EQ(e.craft->position(), e.rest->position());
}

TEST(ClosingScene, LoadsItsSceneBehindTheBlackScreenAndHidesTheOtherWaysOut) {
  for (bool scene : {true, false}) {
    st::StoryWorld s;
    bool built = false;
    s.w().registerScene("NEXT", [&built](sky::World&) { built = true; });
    sky::GameObject* black = s.w().create("BLACK_SCREEN");
    black->setActive(false);
    sky::GameObject* replay = s.w().create("REPLAY_BUTTON");
    sky::GameObject* holder = s.w().create("TO_ENDING");
    holder->setActive(false);
    auto* end = holder->add<EndingSceneChange>();
    end->changeScene = scene;
    end->stageScene = "NEXT";
    end->loadDelay = 0.5f;
    end->blackScreen = black;
    end->hiddenAtStart1 = replay;
    // Shown with the panel, it hides the button before the frame is drawn.
    holder->setActive(true);
    EXPECT_FALSE(replay->activeSelf());
    s.w().tick();
    s.runGame(1.95f);
    EXPECT_FALSE(black->activeSelf());
    s.runGame(0.1f);
    EXPECT_EQ(black->activeSelf(), scene);
    EXPECT_FALSE(built);
    s.runGame(0.5f);
    EXPECT_EQ(built, scene);
    EXPECT_EQ(s.w().activeSceneName(), scene ? "NEXT" : "");
  }
}

TEST(Credits, ScrollUpAndShowWhatComesNextOnceAllHavePassed) {
  st::StoryWorld s;
  sky::GameObject* roll = s.w().create("CREDITS");
  sky::GameObject* done = s.w().create("THE_END");
  done->setActive(false);
  auto* credits = roll->add<CreditsRoll>();
  credits->speed = 100;
  credits->done = done;
  sky::UIText* lines[2];
  for (int i = 0; i < 2; ++i) {
    lines[i] = s.w().create("LINE", roll)->add<sky::UIText>();
    lines[i]->rect.anchor = {0.5f, 0};
    lines[i]->rect.offset = {0, -100.f - 300.f * static_cast<float>(i)};
    lines[i]->rect.size = {500, 40};
  }
  s.runGame(1);
  EXPECT_NEAR(lines[0]->rect.offset.y, 0, 2);
  EXPECT_NEAR(lines[1]->rect.offset.y, -300, 2);
  // The last line's bottom edge leaves the 1200-pixel screen after (1200 + 400 + 20) / 100 s.
  s.runGame(15.1f);
  EXPECT_FALSE(done->activeSelf());
  s.runGame(0.2f);
  EXPECT_TRUE(done->activeSelf());
  EXPECT_TRUE(credits->rolled);
  const float stopped = lines[1]->rect.offset.y;
  s.runGame(0.5f);
  EXPECT_EQ(lines[1]->rect.offset.y, stopped);
}

}  // namespace
