// Loading scenes and templates from the good fixture folder into worlds.
#include <gtest/gtest.h>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "tests/engine/content/test_components.h"

using namespace sky;
using namespace skytest;

namespace {

// Gives each test its own library and world, filled from the "good" fixture folder. SetUp turns
// every loading error into a test failure, then installs the library, so a test body starts with
// the templates findable and the scenes loadable by name.
class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lib = content::loadLibrary(fixtureDir("good"));
    for (const auto& e : lib->errors().errors()) ADD_FAILURE() << e.text();
    content::install(world, lib);
  }
  // Both checks are non-fatal: after a failed load the log lines are still reported and the test
  // goes on, so callers assert on the pointers they look up. Any logged line fails the test, even
  // when the scene loads.
  void load(const std::string& scene) {
    EXPECT_TRUE(world.loadSceneNow(scene));
    for (const std::string& line : world.platform().log().lines()) ADD_FAILURE() << line;
  }
  // Members are destroyed in reverse order, so the world goes before this pointer is released.
  std::shared_ptr<content::Library> lib;
  World world;
};

// Takes paths without a leading slash, unlike the "/B" form in scene JSON. The first segment names
// a root and the rest goes to findChild: "WAVES/ROW_0/EP_0_0" looks for "ROW_0/EP_0_0" under
// WAVES. Returns null when no root has that name.
GameObject* path(World& w, std::string_view p) {
  // Finds inactive objects too, unlike World::find.
  std::vector<GameObject*> roots;
  w.roots(roots);
  // Without a slash, find gives npos and substr keeps the whole string, so the sizes match below
  // and the root itself is returned.
  std::string_view first = p.substr(0, p.find('/'));
  // The first root with the name decides; a later root of the same name is not tried, even if the
  // child is missing under the first.
  for (GameObject* r : roots)
    if (r->name() == first)
      return first.size() == p.size() ? r : r->findChild(p.substr(first.size() + 1));
  return nullptr;
}

TEST_F(LoaderTest, EveryFieldKindAndReferenceKind) {
  load("KINDS");
  GameObject* holder = path(world, "HOLDER");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->tag(), "Player");
  EXPECT_EQ(holder->layer(), 8);
  EXPECT_EQ(holder->localPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(holder->localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(holder->localScale(), Vec3(2));

  auto* k = holder->get<TestKinds>();
  ASSERT_NE(k, nullptr);
  EXPECT_TRUE(k->flag);
  EXPECT_EQ(k->count, 7);
  EXPECT_FLOAT_EQ(k->speed, 2.5f);
  EXPECT_EQ(k->label, "hello");
  EXPECT_EQ(k->offset, Vec2(0.5f, -1));
  EXPECT_EQ(k->point, Vec3(1, 2, 3));
  EXPECT_EQ(k->tint, (Color{0.1f, 0.2f, 0.3f, 1}));  // alpha defaults to 1
  EXPECT_EQ(k->mode, Mode::Hide);
  EXPECT_EQ(k->numbers, (std::vector<int32_t>{4, 5, 6}));
  EXPECT_EQ(k->switches, (std::array<bool, 3>{true, false, true}));
  ASSERT_EQ(k->path.size(), 2u);
  EXPECT_EQ(k->path[1], Vec3(1));

  // References by id, absolute path, relative path with "..", self "." and null.
  GameObject* far = path(world, "WORLD/FAR");
  EXPECT_EQ(k->object.get(), far);
  EXPECT_EQ(k->anchor.get(), path(world, "WORLD/PIVOT"));
  ASSERT_TRUE(k->target);  // a TestTargetChild satisfies a reference to TestTarget
  EXPECT_EQ(&k->target->object(), path(world, "WORLD/SUB"));
  EXPECT_EQ(k->target->value, 4);
  // The count is fatal because the four indexed reads below rely on it.
  ASSERT_EQ(k->objects.size(), 4u);
  EXPECT_EQ(k->objects[0].get(), path(world, "HOLDER/HAND"));
  EXPECT_EQ(k->objects[1].get(), holder);
  EXPECT_EQ(k->objects[2].get(), far);
  // A null entry keeps its place in the list instead of being dropped, so the size is four with
  // three set.
  EXPECT_FALSE(k->objects[3].isSet());
  ASSERT_TRUE(k->effect);
  EXPECT_EQ(k->effect->name(), "FX_HIT");
  ASSERT_EQ(k->effects.size(), 2u);
  EXPECT_EQ(k->effects[0]->name(), "SHOT");
  EXPECT_FALSE(k->effects[1]);

  // Two components of one class, the second disabled; an inactive child.
  std::vector<TestTarget*> targets;
  holder->getAllInChildren<TestTarget>(targets, true);
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0]->value, 1);
  EXPECT_TRUE(targets[0]->enabled());
  EXPECT_EQ(targets[1]->value, 2);
  EXPECT_FALSE(targets[1]->enabled());
  EXPECT_FALSE(path(world, "HOLDER/HAND")->activeSelf());
  EXPECT_NEAR(path(world, "WORLD/PIVOT")->localEulerAngles().z, 90, 1e-3);
  EXPECT_FLOAT_EQ(far->get<Camera>()->fieldOfView, 40);
}

TEST_F(LoaderTest, TemplateCopiesTakeOverridesAndKeepInnerReferences) {
  load("KINDS");
  GameObject* shot = path(world, "PLACED_SHOT");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->tag(), "PP_MISSLE");              // from the template
  EXPECT_EQ(shot->localPosition(), Vec3(0, 0, 5));  // from the scene
  EXPECT_EQ(shot->get<TestTarget>()->value, 30);    // overridden field
  // Overriding TestTarget must change the template's component in place; adding a second one would
  // make this four.
  EXPECT_EQ(shot->components().size(), 3u);         // template's two plus an added one
  EXPECT_NE(shot->get<AudioSource>(), nullptr);
  GameObject* hit = shot->findChild("HIT");
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->activeSelf());  // inner override
  EXPECT_EQ(hit->tag(), "BOOM");
  EXPECT_EQ(hit->get<TestTarget>()->value, 90);
  // The template's own references point into this copy.
  auto* kinds = shot->get<TestKinds>();
  // Compared by address with the HIT found under this very copy, so a reference left pointing into
  // the template or another copy fails.
  EXPECT_EQ(kinds->object.get(), hit);
  EXPECT_EQ(kinds->target.get(), hit->get<TestTarget>());
  EXPECT_EQ(kinds->effect->name(), "FX_HIT");
  // Extra children of a copy and scene references into a copy.
  EXPECT_EQ(shot->findChild("EXTRA")->get<TestKinds>()->object.get(), hit);
  auto* user = path(world, "USES_INNER")->get<TestKinds>();
  EXPECT_EQ(user->object.get(), hit);
  EXPECT_EQ(user->target.get(), shot->get<TestTarget>());

  // A template holding a copy of another template, placed in the scene.
  GameObject* gun = path(world, "GUN");
  ASSERT_NE(gun, nullptr);
  GameObject* loaded = gun->findChild("LOADED");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->localPosition(), Vec3(0, 0, 1));
  // The reference crosses two levels: from GUN through the nested copy LOADED to the HIT inside
  // it.
  EXPECT_EQ(gun->get<TestKinds>()->object.get(), loaded->findChild("HIT"));
}

// No scene is loaded here; the install in SetUp is enough for findTemplate and spawn.
TEST_F(LoaderTest, InstalledTemplatesSpawnCopiesWithTheirValues) {
  Template* shot = world.findTemplate("SHOT");
  ASSERT_NE(shot, nullptr);
  GameObject* a = world.spawn(*shot, Vec3(1, 0, 0), Quat(1, 0, 0, 0));
  // With two copies alive at once, the checks below show that each one's reference leads to its
  // own HIT.
  GameObject* b = world.spawn(*shot, Vec3(2, 0, 0), Quat(1, 0, 0, 0));
  EXPECT_EQ(a->name(), "SHOT(Clone)");
  EXPECT_EQ(a->get<TestKinds>()->object.get(), a->findChild("HIT"));
  EXPECT_EQ(b->get<TestKinds>()->object.get(), b->findChild("HIT"));
  EXPECT_FALSE(a->findChild("HIT")->activeSelf());

  // A template declared inactive spawns inactive copies.
  GameObject* fx = world.spawn(*world.findTemplate("FX_HIT"), nullptr);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(fx->get<ParticleSystem>()->burst, 5);

  // Templates made by a repeat, with values computed from file variables.
  for (int k = 1; k <= 3; ++k) {
    Template* e = world.findTemplate("ENEMY_" + std::to_string(k));
    ASSERT_NE(e, nullptr) << k;
    // ENEMY_2 holds 20 and ENEMY_3 holds 30, the values the stage test expects from its placed
    // enemies.
    EXPECT_EQ(e->root()->get<TestTarget>()->value, 10 * k);
    // The float divisor matters: 128 / 255 in whole numbers would be 0.
    EXPECT_EQ(e->root()->get<MeshRenderer>()->color, (Color{1, 128 / 255.f, 0, 1}));
  }
}

TEST_F(LoaderTest, StageTableRegistersOneSceneperRowAndExpandsRepeats) {
  EXPECT_TRUE(world.hasScene("A_STAGE_1"));
  EXPECT_TRUE(world.hasScene("A_STAGE_3"));
  // Rows 1 and 3 exist and 4 does not, which pins the end of the table.
  EXPECT_FALSE(world.hasScene("A_STAGE_4"));

  // Unlike loadSceneNow, loadScene is followed by a tick before the new scene is checked. This
  // also bypasses the fixture's load(), so log lines are not examined here.
  world.loadScene("A_STAGE_2");
  world.tick();
  EXPECT_EQ(world.activeSceneName(), "A_STAGE_2");
  EXPECT_EQ(path(world, "STAGE_ROOT")->get<TextMesh>()->text, "Stage 2 in A_STAGE_2");
  EXPECT_EQ(path(world, "BOSS"), nullptr);  // "if" false on this row
  GameObject* waves = path(world, "WAVES");
  ASSERT_EQ(waves->childCount(), 3);
  GameObject* row2 = waves->findChild("ROW_2");
  ASSERT_NE(row2, nullptr);
  EXPECT_EQ(row2->localPosition(), Vec3(0, 0, 20));
  GameObject* ep = row2->findChild("EP_2_1");
  ASSERT_NE(ep, nullptr);
  EXPECT_EQ(ep->localPosition(), Vec3(1.5f, 0, 0));
  EXPECT_EQ(ep->get<TestTarget>()->value, 20);  // copy of ENEMY_2

  world.loadScene("A_STAGE_3");
  world.tick();
  // Looked up afresh, because the pointers taken above belong to the scene of stage 2. The row
  // count differs per stage: three there, one here.
  EXPECT_EQ(path(world, "WAVES")->childCount(), 1);
  ASSERT_NE(path(world, "BOSS"), nullptr);
  EXPECT_EQ(path(world, "WAVES/ROW_0/EP_0_0")->get<TestTarget>()->value, 30);
}

// Creation calls of a loaded scene run after every field is set.
class SeesFieldsAtAwake : public Component {
  SKY_COMPONENT(SeesFieldsAtAwake, "SeesFieldsAtAwake")
 public:
  int32_t value = 0;
  // Starts at -1 so that an awake that never ran differs from one that saw the default value of 0.
  int32_t seenAtAwake = -1;
  ObjRef other;
  bool otherHadValue = false;
  // Only the loaded fields are listed, under the keys the scene JSON uses. The two results
  // recorded by awake stay out.
  void fields(FieldVisitor& v) override {
    v.field("value", value);
    v.field("other", other);
  }
  // Copies what is visible at this moment, since checking the fields after loading could not tell
  // when they were set. The && chain yields false, not a null dereference, if the reference is
  // unset or its object has no TestTarget.
  void awake() override {
    seenAtAwake = value;
    otherHadValue = other && other->get<TestTarget>() && other->get<TestTarget>()->value == 5;
  }
};

// A stands before B in the list and refers to it, so the test passes only if B exists with its
// value of 5 before A's awake runs. Creating and waking objects one at a time would break it.
TEST(LoaderOrder, CreationCallsSeeLoadedValues) {
  // Registered before the library is built, so that the component name in the JSON can be
  // resolved.
  ComponentRegistry::add<SeesFieldsAtAwake>();
  auto lib = std::make_shared<content::Library>();
  lib->addFile("scenes/order.json", R"({
    "scene": "ORDER",
    "objects": [
      { "name": "A", "components": { "SeesFieldsAtAwake": { "value": 7, "other": "/B" } } },
      { "name": "B", "components": { "TestTarget": { "value": 5 } } }
    ]})");
  lib->compileTemplates();
  World w;
  content::install(w, lib);
  ASSERT_TRUE(w.loadSceneNow("ORDER"));
  auto* s = w.find("A")->get<SeesFieldsAtAwake>();
  EXPECT_EQ(s->seenAtAwake, 7);
  EXPECT_TRUE(s->otherHadValue);
}

}  // namespace
