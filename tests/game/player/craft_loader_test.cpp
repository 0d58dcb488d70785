// The craft loader: chosen craft and wingman spawned under the body, the two-phase swap, buttons,
// special scenes and the selection frames.
#include <gtest/gtest.h>

#include "tests/support/craft_stage_fixture.h"

using namespace playertest;

namespace {

// A lobby-like scene: profile, PP_NOMAR, the craft body, camera, loader and templates by number.
struct SelectStage {
  sky::World w;
  DataManager* profile = nullptr;
  ChosenCraftRelay* relay = nullptr;
  sky::GameObject* body = nullptr;
  CraftLoader* mg = nullptr;
  // Indexes 0 to 10 hold craft 1 to 11, index 11 holds craft 99 and index 12 craft 999. The
  // wingmen have no special entries, so index n - 1 is wingman n.
  sky::Template* mains[13] = {};
  sky::Template* minis[11] = {};

  // The constructor opens the load and leaves it open. A test can therefore add buttons or change
  // the loader first and call begin() afterwards, when the whole scene is in place.
  explicit SelectStage(int mainNumber, int miniNumber, bool king = false, bool ending = false) {
    profile = addProfile(w);
    profile->nowPlayer.craftNumber = mainNumber;
    profile->nowPlayer.wingmanNumber = miniNumber;
    w.beginLoad();
    relay = w.create("PP_NOMAL")->add<ChosenCraftRelay>();
    sky::GameObject* cam = w.create("Main Camera");
    cam->setTag("MainCamera");
    // The camera looks straight down from y = 30 on the origin, so a touch in the middle of the
    // screen falls on whatever stands there.
    cam->setPosition({0, 30, 0});
    cam->setEulerAngles({90, 0, 0});
    cam->add<sky::Camera>();
    body = w.create("PLAYER_PLANE");
    // The body is moved and turned on purpose: a model spawned at the origin or without the body's
    // rotation would not pass the pose checks.
    body->setPosition({1, 0.1f, 2});
    body->setEulerAngles({0, 30, 0});
    mg = w.create("PP_SELECT_MG")->add<CraftLoader>();
    mg->relay = relay;
    mg->flySpecialCraft = king;
    mg->flyEndingCraft = ending;
    sky::TemplateRef* mainRefs[13] = {
        &mg->craftTemplates[0], &mg->craftTemplates[1],  &mg->craftTemplates[2],
        &mg->craftTemplates[3], &mg->craftTemplates[4],  &mg->craftTemplates[5],
        &mg->craftTemplates[6], &mg->craftTemplates[7],  &mg->craftTemplates[8],
        &mg->craftTemplates[9], &mg->craftTemplates[10], &mg->specialTemplate,
        &mg->endingTemplate};
    // All main templates share one name, as do the wingmen. Copies can therefore be told apart
    // only by sourceTemplate(), and a lookup by name finds whichever craft is flying.
    for (int i = 0; i < 13; ++i) *mainRefs[i] = mains[i] = w.createTemplate("PLAYER_PLANE_0");
    sky::TemplateRef* miniRefs[11] = {
        &mg->wingmanTemplates[0], &mg->wingmanTemplates[1], &mg->wingmanTemplates[2],
        &mg->wingmanTemplates[3], &mg->wingmanTemplates[4], &mg->wingmanTemplates[5],
        &mg->wingmanTemplates[6], &mg->wingmanTemplates[7], &mg->wingmanTemplates[8],
        &mg->wingmanTemplates[9], &mg->wingmanTemplates[10]};
    for (int i = 0; i < 11; ++i) *miniRefs[i] = minis[i] = w.createTemplate("MINI_PLAYER_PLANE_0");
  }
  void begin() { w.endLoad(); }

  // Template index of main craft n (1..11, 99, 999).
  sky::Template* main(int n) const { return mains[n == 99 ? 11 : n == 999 ? 12 : n - 1]; }
  sky::GameObject* model() const { return w.find("PLAYER_PLANE_0(Clone)"); }
  sky::GameObject* wingman() const { return w.find("MINI_PLAYER_PLANE_0(Clone)"); }
  // A selection button under the camera.
  void button(const char* name) {
    // The button stands on the camera's axis, where tap() touches it; two buttons in one scene
    // would overlap.
    sky::GameObject* b = w.create(name);
    b->setPosition({0, 0, 0});
    b->add<sky::BoxCollider>()->size = {2, 2, 2};
  }
  // Press and release take one tick each, so two ticks have passed when this returns. Whatever the
  // touch does at once can be checked right after it.
  void tap() {
    w.input().setPointer(true, kCentre);
    w.tick();
    w.input().setPointer(false, kCentre);
    w.tick();
  }
};

}  // namespace

// Craft 3 and wingman 5 come from indexes 2 and 4. The first checks end before 0.1 s of game time
// and the last run goes past it, so the delay is bounded from both sides.
TEST(CraftSelect, ChosenCraftAndWingmanAppearUnderTheBodyAfterTheSwapDelay) {
  SelectStage s(3, 5);
  s.begin();
  s.w.tick();
  EXPECT_EQ(s.model(), nullptr);
  s.w.run(frames(0.06f));
  EXPECT_EQ(s.model(), nullptr) << "not before 0.1 s of game time";
  s.w.run(frames(0.06f));
  sky::GameObject* m = s.model();
  sky::GameObject* mini = s.wingman();
  ASSERT_NE(m, nullptr);
  ASSERT_NE(mini, nullptr);
  EXPECT_EQ(m->sourceTemplate(), s.mains[2]);
  EXPECT_EQ(mini->sourceTemplate(), s.minis[4]);
  for (sky::GameObject* o : {m, mini}) {
    EXPECT_EQ(o->parent(), s.body);
    EXPECT_NEAR(glm::length(o->position() - s.body->position()), 0.f, 1e-4f);
    EXPECT_NEAR(sky::angleBetween(o->rotation(), s.body->rotation()), 0.f, 0.01f);
  }
  EXPECT_EQ(s.relay->craftNumber, 3);
  EXPECT_EQ(s.relay->wingmanNumber, 5);
  // Exactly two children means that no earlier copy was left behind and nothing was spawned twice.
  EXPECT_EQ(s.body->childCount(), 2);
}

TEST(CraftSelect, SpecialScenesAndUnknownNumbers) {
  struct Case {
    const char* name;
    int main, mini;
    bool king, ending;
    int expectedMain;
    bool wingman;
  };
  // Unknown numbers are treated differently: a main number of 12 falls back to craft 1, while a
  // wingman number of 99 gives no wingman. Zero stands for the first of each, and both special
  // scenes fly without a wingman whatever the profile says.
  const Case cases[] = {
      {"king scene", 4, 2, true, false, 99, false},
      {"ending scene", 4, 2, false, true, 999, false},
      {"ending wins over king", 4, 2, true, true, 999, false},
      {"fresh profile (0 and 0)", 0, 0, false, false, 1, true},
      {"unknown main number", 12, 99, false, false, 1, false},
  };
  for (const Case& c : cases) {
    SelectStage s(c.main, c.mini, c.king, c.ending);
    s.begin();
    s.w.run(frames(0.2f));
    ASSERT_NE(s.model(), nullptr) << c.name;
    EXPECT_EQ(s.model()->sourceTemplate(), s.main(c.expectedMain)) << c.name;
    EXPECT_EQ(s.wingman() != nullptr, c.wingman) << c.name;
    EXPECT_EQ(s.mg->craftInUse, c.expectedMain) << c.name;
  }
}

TEST(CraftSelect, ButtonChangeRemovesAtOnceAndSpawnsLater) {
  struct Case {
    const char* button;
    int spawned;
    int relayNumber;
  };
  // Craft 99 is flown but not written to the relay, which keeps the earlier 2. The other buttons
  // write the number they spawn.
  const Case cases[] = {{"BUTTEON07", 7, 7}, {"BUTTEON99", 99, 2}, {"BUTTEON11", 11, 11}};
  for (const Case& c : cases) {
    SelectStage s(2, 1);
    s.button(c.button);
    s.begin();
    s.w.run(frames(0.2f));
    // An ObjRef is needed because the model is destroyed by the tap, and the test asks about it
    // afterwards.
    sky::ObjRef old = s.model();
    ASSERT_TRUE(old);
    ASSERT_EQ(old->sourceTemplate(), s.main(2));

    s.tap();
    EXPECT_EQ(s.relay->craftNumber, c.relayNumber) << c.button << ": numbers written at the touch";
    EXPECT_FALSE(old) << c.button << ": the old copy is gone at once";
    EXPECT_EQ(s.model(), nullptr);
    // The new copy comes only after the swap delay, so code that looks for the model in between
    // has to expect null.
    s.w.run(frames(0.11f));
    ASSERT_NE(s.model(), nullptr) << c.button;
    EXPECT_EQ(s.model()->sourceTemplate(), s.main(c.spawned)) << c.button;
    EXPECT_NE(s.wingman(), nullptr) << c.button << ": the wingman stays";
    EXPECT_TRUE(s.w.platform().storage().exists("save")) << "the change saves the profile";
  }
}

TEST(CraftSelect, WingmanButtonAndRequestFlags) {
  SelectStage s(2, 1);
  s.button("MINI_BUTTEON10");
  s.begin();
  s.w.run(frames(0.2f));
  s.tap();
  EXPECT_EQ(s.relay->wingmanNumber, 10);
  s.w.run(frames(0.11f));
  ASSERT_NE(s.wingman(), nullptr);
  EXPECT_EQ(s.wingman()->sourceTemplate(), s.minis[9]);

  // The flag is a request for one change. It is cleared in the tick that takes it up; left set, it
  // would start the swap again on each later tick.
  s.mg->switchToCraft7 = true;
  s.w.tick();
  EXPECT_FALSE(s.mg->switchToCraft7);
  EXPECT_EQ(s.relay->craftNumber, 7);
  s.w.run(frames(0.11f));
  EXPECT_EQ(s.model()->sourceTemplate(), s.main(7));
}

TEST(CraftSelect, SlowMotionStretchesTheSwapAndMissingPiecesAreSkipped) {
  SelectStage s(2, 1);
  s.begin();
  s.w.setTimeScale(0.1f);
  s.w.run(frames(0.5f));
  EXPECT_EQ(s.model(), nullptr) << "0.1 s of game time is 1 s of real time here";
  s.w.run(frames(0.6f));
  EXPECT_NE(s.model(), nullptr);

  // No template for the craft and no relay: the routine logs and stops, nothing crashes.
  s.w.setTimeScale(1.f);
  // Index 4 is craft 5. The removal of the old model comes before the template is looked up, so a
  // missing template leaves no craft at all.
  s.mg->craftTemplates[4] = nullptr;
  s.mg->relay = nullptr;
  EXPECT_TRUE(s.mg->startByName("PP_CHANGE_5"));
  s.w.run(frames(0.2f));
  EXPECT_EQ(s.model(), nullptr);
  EXPECT_TRUE(s.w.platform().log().contains("no template for main craft 5"));
  // There is no routine for number 12, so the start itself fails, whereas for craft 5 it succeeds
  // and the routine finds the gap later.
  EXPECT_FALSE(s.mg->startByName("PP_CHANGE_12"));
}

TEST(CraftSelect, SelectionFrameFollowsTheStoredNumber) {
  sky::World w;
  // Settings live on the platform and not in the scene, so the number is removed first to get a
  // known state.
  w.platform().settings().remove("PP_NUMBER");
  w.beginLoad();
  sky::GameObject* frame = w.create("FRAME");
  // The frame starts away from all the buttons, which stand at x = 0 to 10 and y = 5, so a move to
  // any of them would show.
  frame->setPosition({-9, 0, 0});
  auto* ui = frame->add<CraftSelectionFrame>();
  sky::ObjRef* buttons[11] = {&ui->buttons[0], &ui->buttons[1], &ui->buttons[2], &ui->buttons[3],
                              &ui->buttons[4], &ui->buttons[5], &ui->buttons[6], &ui->buttons[7],
                              &ui->buttons[8], &ui->buttons[9], &ui->buttons[10]};
  for (int i = 0; i < 11; ++i) {
    sky::GameObject* b = w.create("B" + std::to_string(i + 1));
    b->setPosition({float(i), 5, 0});
    *buttons[i] = b;
  }
  w.endLoad();
  w.run(frames(0.2f));
  EXPECT_EQ(frame->position(), sky::Vec3(-9, 0, 0)) << "no stored number: the frame stays";

  w.platform().settings().setInt("PP_NUMBER", 4);
  // The frame picks up the stored number by itself within 0.15 s; nothing notifies it. Number 4 is
  // button index 3, which stands at x = 3.
  w.run(frames(0.15f));
  EXPECT_EQ(frame->position(), sky::Vec3(3, 5, 0));
  w.platform().settings().setInt("PP_NUMBER", 40);
  w.run(frames(0.15f));
  EXPECT_EQ(frame->position(), sky::Vec3(3, 5, 0)) << "an unknown number leaves it";
}
