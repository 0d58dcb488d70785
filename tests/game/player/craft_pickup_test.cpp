// The craft pickup Z_ITEM and the capture zone PP_GET, which switch craft through the loader.
#include <gtest/gtest.h>

#include "game/player/capture_zone.h"
#include "game/player/craft_loader.h"
#include "game/player/craft_pickup.h"
#include "tests/support/pickups_fixture.h"

using namespace pickuptest;

namespace {

// A craft model template "PLAYER_PLANE_0" (or the wingman's) tagged "Player" with a volume.
sky::Template* modelTemplate(sky::World& w, const char* name) {
  // Tag and volume sit on the root, so each spawned copy can touch the pickups itself.
  sky::Template* t = w.createTemplate(name);
  t->root()->setTag("Player");
  t->root()->add<sky::BoxCollider>();
  return t;
}

// The loader scene: craft body, PP_NOMAL relay, PP_SELECT_MG with main craft 1, 3, 7 and
// wingman 1, 2 templates. The profile flies craft 1 with wingman 1.
struct LoaderScene {
  Stage s;
  CraftLoader* mg = nullptr;
  // Indexed by the craft number itself, with unused entries left null, while the loader's own
  // lists start at 0: main[3] goes into craftTemplates[2].
  sky::Template* main[12] = {};
  sky::Template* mini[3] = {};

  LoaderScene() {
    s.profile().craftNumber = 1;
    s.profile().wingmanNumber = 1;
    s.w().create("PLAYER_PLANE");
    ChosenCraftRelay* relay = s.w().create("PP_NOMAL")->add<ChosenCraftRelay>();
    sky::GameObject* o = s.w().create("PP_SELECT_MG");
    // The loader object stays inactive until relay and templates are linked, so its start does not
    // run on a half-filled component.
    o->setActive(false);
    mg = o->add<CraftLoader>();
    mg->relay = relay;
    for (int n : {1, 3, 7}) main[n] = modelTemplate(s.w(), "PLAYER_PLANE_0");
    mg->craftTemplates[0] = main[1];
    mg->craftTemplates[2] = main[3];
    mg->craftTemplates[6] = main[7];
    for (int n : {1, 2}) mini[n] = modelTemplate(s.w(), "MINI_PLAYER_PLANE_0");
    mg->wingmanTemplates[0] = mini[1];
    mg->wingmanTemplates[1] = mini[2];
    o->setActive(true);
    // Waits out the first swap, so that each test begins with craft 1 and wingman 1 already
    // flying.
    runGameSeconds(s.w(), 0.2f);
  }
  // Copies share their name, so the template tells which craft flies; null means that none is
  // present, as in the middle of a swap.
  sky::Template* flying(const char* model) {
    sky::GameObject* o = s.w().find(model);
    return o ? o->sourceTemplate() : nullptr;
  }
};

}  // namespace

TEST(ZItem, ShowsTheModelAndSwitchesTheCraftThroughTheLoader) {
  LoaderScene scene;
  sky::World& w = scene.s.w();
  ASSERT_EQ(scene.flying("PLAYER_PLANE_0(Clone)"), scene.main[1]);

  sky::GameObject* pickup = w.create("Z_ITEM");
  pickup->setActive(false);
  // The pickup starts 30 units from the craft, so its start can be checked before anything touches
  // it.
  pickup->setPosition({0, 0, 30});
  pickup->add<sky::BoxCollider>();
  CraftPickup* item = pickup->add<CraftPickup>();
  item->mainCraftPickup = true;
  item->craftNumber = 3;
  // The display list is indexed directly by craft number, so twelve entries cover 0 to 11 and
  // entry 3 belongs to craft 3.
  item->craftModels.resize(12);
  item->craftModels[3] = w.createTemplate("SHOW_PP03");
  pickup->setActive(true);
  w.tick();
  EXPECT_EQ(item->craftLoader.get(), scene.mg);
  sky::GameObject* shown = pickup->findChild("SHOW_PP03(Clone)");
  ASSERT_NE(shown, nullptr);
  EXPECT_NEAR(shown->eulerAngles().x, 90.f, 1e-3f);

  pickup->setPosition({0, 0, 0});
  // 0.05 s is enough for the touch but shorter than the swap delay. The number is already in the
  // profile, the old model is gone and the new one has not come yet.
  runGameSeconds(w, 0.05f);
  EXPECT_EQ(scene.s.profile().craftNumber, 3);
  EXPECT_EQ(w.find("PLAYER_PLANE_0(Clone)"), nullptr) << "the old model goes at once";
  EXPECT_EQ(w.find("Z_ITEM"), nullptr);
  runGameSeconds(w, 0.3f);
  EXPECT_EQ(scene.flying("PLAYER_PLANE_0(Clone)"), scene.main[3]);
  EXPECT_EQ(scene.flying("MINI_PLAYER_PLANE_0(Clone)"), scene.mini[1]) << "re-spawned as well";
}

TEST(ZItem, WingmanPickupWritesTheWingmanNumber) {
  LoaderScene scene;
  sky::World& w = scene.s.w();
  sky::GameObject* pickup = w.create("Z_ITEM");
  pickup->add<sky::BoxCollider>();
  CraftPickup* item = pickup->add<CraftPickup>();
  // mainCraftPickup is left at its default, so the wingman number is the one used and the craft
  // number in the profile must stay 1.
  item->wingmanNumber = 2;
  runGameSeconds(w, 0.3f);
  EXPECT_EQ(scene.s.profile().wingmanNumber, 2);
  EXPECT_EQ(scene.s.profile().craftNumber, 1);
  EXPECT_EQ(scene.flying("MINI_PLAYER_PLANE_0(Clone)"), scene.mini[2]);
}

TEST(ZItem, CraftNumberOutsideTheModelListShowsNothing) {
  struct Case {
    bool main;
    int number;
    size_t listLength;
  };
  // The rows are the index just past the end, a negative index, an empty list, and a valid index
  // whose entry is empty. All four must end in the same log line and no child object.
  for (const Case c : {Case{true, 5, 5}, Case{true, -1, 3}, Case{false, 11, 0}, Case{true, 2, 3}}) {
    SCOPED_TRACE(c.number);
    Stage s;
    sky::GameObject* pickup = s.w().create("Z_ITEM");
    pickup->setActive(false);
    CraftPickup* item = pickup->add<CraftPickup>();
    item->mainCraftPickup = c.main;
    // Both numbers get the same value, so the flag alone decides which list is read.
    item->craftNumber = item->wingmanNumber = c.number;
    (c.main ? item->craftModels : item->wingmanModels).resize(c.listLength);  // entries left empty
    pickup->setActive(true);
    s.w().tick();
    EXPECT_EQ(pickup->childCount(), 0);
    EXPECT_TRUE(s.w().platform().log().contains("Z_ITEM: no display model"));
  }
}

// The zone reaches from z = 18 to 22 and the craft starts at the origin, outside it. Moving the
// body carries the model in and out, and progress grows by 100 a second, so a full capture takes
// about one second.
TEST(PpGet, LeavingResetsProgressAndAFullCaptureGivesCraftSeven) {
  LoaderScene scene;
  sky::World& w = scene.s.w();
  sky::GameObject* zone = w.create("PP_GET");
  zone->setActive(false);
  zone->setPosition({0, 0, 20});
  zone->add<sky::BoxCollider>()->size = {4, 4, 4};
  CaptureZone* get = zone->add<CaptureZone>();
  sky::UIText* text = w.create("PERCENT")->add<sky::UIText>();
  sky::UIImage* bar = w.create("BAR")->add<sky::UIImage>();
  get->barText = text;
  get->bar = bar;
  get->speed = 100;
  get->givesCraft7 = true;
  zone->setActive(true);
  w.tick();
  EXPECT_EQ(get->craftLoader.get(), scene.mg);
  EXPECT_EQ(text->text, "Done") << "outside the zone";

  sky::GameObject* body = w.find("PLAYER_PLANE");
  body->setPosition({0, 0, 20});
  runGameSeconds(w, 0.6f);
  EXPECT_TRUE(get->inside);
  // The tolerance of 2.5 is 0.025 s of progress, which leaves room for the ticks it takes to
  // notice the entry.
  EXPECT_NEAR(get->currentValue, 60.f, 2.5f);
  // The text cuts the fraction off, while the bar keeps the exact share.
  EXPECT_EQ(text->text, std::to_string(static_cast<int>(get->currentValue)) + "%");
  EXPECT_NEAR(bar->fillAmount, get->currentValue / 100.f, 1e-6f);

  body->setPosition({0, 0, 0});
  runGameSeconds(w, 0.05f);
  EXPECT_FALSE(get->inside);
  // Leaving sets the progress to 0 at once and does not just pause it.
  EXPECT_FLOAT_EQ(get->currentValue, 0.f);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.f);

  body->setPosition({0, 0, 20});
  runGameSeconds(w, 0.3f);
  // Had the 60 been kept, 0.3 s more would show about 90.
  EXPECT_NEAR(get->currentValue, 30.f, 2.5f) << "re-entering starts from 0";
  // With the 0.3 s before, this makes 1.1 s inside, past the 100 needed.
  runGameSeconds(w, 0.8f);
  EXPECT_EQ(w.find("PP_GET"), nullptr) << "the captured zone goes";
  // The new craft comes from the loader and so still needs its swap delay after the zone has gone.
  runGameSeconds(w, 0.2f);
  EXPECT_EQ(scene.flying("PLAYER_PLANE_0(Clone)"), scene.main[7]);
}
