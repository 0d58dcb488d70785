// Objects and their lifecycle: call order, find by name, copies of templates, handles that read
// as gone, spawning and destroying from inside frame calls, instances and scenes.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/support/engine_fixtures.h"

namespace {

using skytest::entries;
using skytest::journal;
using skytest::Life;
using skytest::note;
using Lines = std::vector<std::string>;

/// Life that also starts a routine noting each frame's resume, to place routines in the order.
class LifeWithRoutine : public Life {
  SKY_COMPONENT(LifeWithRoutine, "LifeWithRoutine")
 public:
  void start() override {
    Life::start();
    startRoutine("Tick", Tick());
  }
  sky::Routine Tick() {
    for (;;) {
      co_await sky::wait(0);
      note(tag + ".routine");
    }
  }
};

class ObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  sky::World w;
};

// Within a frame: start (first frame only), physics-step calls, frame calls, routines, late calls.
TEST_F(ObjectsTest, LifecycleCallOrder) {
  sky::GameObject* o = w.create("A");
  o->setActive(false);
  auto* life = o->add<LifeWithRoutine>();
  life->tag = "A";
  life->noteFrames = true;
  o->setActive(true);
  EXPECT_EQ(journal(), (Lines{"A.awake", "A.onEnable"}));
  journal().clear();
  w.tick();  // 1/90 s: no physics step yet
  EXPECT_EQ(journal(), (Lines{"A.start", "A.update", "A.lateUpdate"}));
  journal().clear();
  w.tick();  // the 0.02 s step falls due in this frame
  EXPECT_EQ(journal(), (Lines{"A.fixedUpdate", "A.update", "A.routine", "A.lateUpdate"}));
  journal().clear();
  life->noteFrames = false;
  o->setActive(false);
  o->setActive(true);
  w.destroy(o);
  EXPECT_EQ(journal(), (Lines{"A.onDisable", "A.onEnable"}));  // no second awake or start
  w.tick();
  EXPECT_EQ(journal(), (Lines{"A.onDisable", "A.onEnable", "A.onDisable", "A.onDestroy"}));
}

/// Notes at its creation call whether the object "B" exists yet.
class FindsB : public sky::Component {
  SKY_COMPONENT(FindsB, "FindsB")
 public:
  void awake() override { note(find("B") ? "found B" : "no B"); }
};

// An object inactive when its scene loads gets its creation call when first activated; within a
// load, creation calls wait until every object of the scene exists.
TEST_F(ObjectsTest, CreationCallsWaitForLoadAndActivation) {
  w.registerScene("S", [](sky::World& world) {
    world.create("A")->add<FindsB>();
    world.create("B");
    sky::GameObject* hidden = world.create("HIDDEN");
    hidden->setActive(false);
    hidden->add<Life>()->tag = "H";
  });
  ASSERT_TRUE(w.loadSceneNow("S"));
  w.run(3);
  EXPECT_EQ(journal(), (Lines{"found B"}));
  journal().clear();
  sky::GameObject* hidden = w.objects()[2];
  ASSERT_EQ(hidden->name(), "HIDDEN");
  hidden->setActive(true);
  EXPECT_EQ(journal(), (Lines{"H.awake", "H.onEnable"}));
  w.tick();
  EXPECT_EQ(journal(), (Lines{"H.awake", "H.onEnable", "H.start"}));
}

TEST_F(ObjectsTest, FindSkipsInactiveObjects) {
  sky::GameObject* first = w.create("X");
  sky::GameObject* second = w.create("X");
  sky::GameObject* parent = w.create("P");
  sky::GameObject* child = w.create("C", parent);
  child->setTag("T");
  EXPECT_EQ(w.find("X"), first);
  first->setActive(false);
  EXPECT_EQ(w.find("X"), second) << "an inactive namesake must not hide an active one";
  second->setActive(false);
  EXPECT_EQ(w.find("X"), nullptr);
  EXPECT_EQ(w.find("P/C"), child);
  EXPECT_EQ(w.findWithTag("T"), child);
  parent->setActive(false);  // the child is inactive in the hierarchy
  EXPECT_EQ(w.find("C"), nullptr);
  EXPECT_EQ(w.find("P/C"), nullptr);
  EXPECT_EQ(w.findWithTag("T"), nullptr);
  EXPECT_EQ(parent->findChild("C"), child) << "child look-ups see inactive children";
  parent->setActive(true);
  EXPECT_EQ(w.find("C"), child);
}

/// Holds references into and out of its own tree, to see how a copy rewrites them.
class Holder : public sky::Component {
  SKY_COMPONENT(Holder, "Holder")
 public:
  sky::ObjRef self;
  sky::ObjRef trail;
  sky::ObjRef outside;
  sky::Ref<Life> trailLife;
  int32_t hits = 0;
  void fields(sky::FieldVisitor& v) override {
    v.field("self", self);
    v.field("trail", trail);
    v.field("outside", outside);
    v.field("trailLife", trailLife);
    v.field("hits", hits);
  }
};

class TemplateTest : public ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    player = w.create("PLAYER");
    shot = w.createTemplate("SHOT");
    sky::GameObject* root = shot->root();
    sky::GameObject* trail = w.create("TRAIL", root);
    trail->setLocalPosition({0, -1, 0});
    trail->add<Life>()->tag = "trail";
    holder = root->add<Holder>();
    holder->self = root;
    holder->trail = trail;
    holder->outside = player;
    holder->trailLife = trail->get<Life>();
    holder->hits = 3;
  }
  // Checks that a copy's references point into the copy (or stay outside) and its state is fresh.
  void expectFreshCopy(sky::GameObject* copy) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "SHOT(Clone)");
    ASSERT_EQ(copy->childCount(), 1);
    sky::GameObject* trail = copy->child(0);
    EXPECT_EQ(trail->name(), "TRAIL");
    EXPECT_TRUE(trail->activeSelf());
    auto* h = copy->get<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->self.get(), copy);
    EXPECT_EQ(h->trail.get(), trail);
    EXPECT_EQ(h->outside.get(), player);
    EXPECT_EQ(h->trailLife.get(), trail->get<Life>());
    EXPECT_EQ(h->hits, 3);
  }
  sky::GameObject* player = nullptr;
  sky::Template* shot = nullptr;
  Holder* holder = nullptr;
};

TEST_F(TemplateTest, CopyIsNamedCloneAndItsReferencesPointIntoTheCopy) {
  EXPECT_TRUE(journal().empty()) << "a template's components are never called";
  sky::GameObject* copy = w.spawn(*shot, {5, 0, 0}, sky::Quat(1, 0, 0, 0));
  expectFreshCopy(copy);
  EXPECT_EQ(copy->child(0)->position(), sky::Vec3(5, -1, 0));
  EXPECT_EQ(journal(), (Lines{"trail.awake", "trail.onEnable"}));
  EXPECT_EQ(w.find("SHOT(Clone)/TRAIL"), copy->child(0));

  sky::GameObject* parent = w.create("GUN");
  parent->setPosition({0, 10, 0});
  sky::GameObject* child = w.spawn(*shot, {1, 10, 0}, sky::Quat(1, 0, 0, 0), parent);
  EXPECT_EQ(child->parent(), parent);
  EXPECT_EQ(child->localPosition(), sky::Vec3(1, 0, 0));

  sky::GameObject* again = w.instantiate(*copy);
  EXPECT_EQ(again->name(), "SHOT(Clone)(Clone)");
  EXPECT_EQ(again->get<Holder>()->trail.get(), again->child(0));
}

// A destroyed copy is recycled for the next spawn: its old handles read as gone, and the revived
// copy starts from the template's state with its references rewritten again.
TEST_F(TemplateTest, RecycledCopyIsFreshAndOldHandlesStayGone) {
  sky::GameObject* first = w.spawn(*shot, {0, 0, 0}, sky::Quat(1, 0, 0, 0));
  sky::ObjRef oldRoot = first;
  sky::ObjRef oldTrail = first->child(0);
  sky::Ref<Holder> oldHolder = first->get<Holder>();
  first->get<Holder>()->hits = 99;
  first->child(0)->setActive(false);
  first->setName("RENAMED");
  w.tick();
  w.destroy(first);
  EXPECT_TRUE(oldRoot) << "gone only at the end of the frame";
  w.tick();
  EXPECT_FALSE(oldRoot);
  EXPECT_FALSE(oldTrail);
  EXPECT_FALSE(oldHolder);

  journal().clear();
  sky::GameObject* second = w.spawn(*shot, {0, 0, 0}, sky::Quat(1, 0, 0, 0));
  EXPECT_EQ(w.recycledCount(), 1u);
  expectFreshCopy(second);
  EXPECT_FALSE(oldRoot) << "a recycled copy must not revive old handles";
  EXPECT_FALSE(oldTrail);
  EXPECT_FALSE(oldHolder);
  EXPECT_EQ(journal(), (Lines{"trail.awake", "trail.onEnable"}));
  w.tick();
  EXPECT_EQ(entries("trail.start").size(), 1u);
}

// Handles to destroyed objects read as gone from the next frame on, whatever reuses their slot;
// inactive objects still read as present.
TEST_F(ObjectsTest, DestroyedObjectsReadAsGoneAtTheNextFrame) {
  sky::GameObject* parent = w.create("P");
  sky::GameObject* child = w.create("C", parent);
  auto* life = child->add<Life>();
  sky::ObjRef refParent = parent, refChild = child;
  sky::Ref<Life> refLife = life;
  sky::GameObject* idle = w.create("IDLE");
  idle->setActive(false);
  sky::ObjRef refIdle = idle;

  w.destroy(parent);
  w.destroy(child);  // destroying a child of a destroyed parent as well is harmless
  EXPECT_TRUE(refParent);
  EXPECT_TRUE(parent->destroyPending());
  w.tick();
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refChild);
  EXPECT_FALSE(refLife);
  EXPECT_EQ(w.find("P"), nullptr);
  EXPECT_TRUE(refIdle) << "inactive is not gone";

  for (int i = 0; i < 8; ++i) w.create("NEW" + std::to_string(i));  // reuses the freed slots
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refChild);
  EXPECT_EQ(w.resolve(refChild.id()), nullptr);
  EXPECT_TRUE(refChild.isSet());
}

TEST_F(ObjectsTest, RemovedComponentReadsAsGoneButItsObjectStays) {
  sky::GameObject* o = w.create("O");
  sky::Ref<Life> ref = o->add<Life>();
  w.destroy(ref.get());
  w.tick();
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->get<Life>(), nullptr);
  EXPECT_EQ(journal(), (Lines{"life.awake", "life.onEnable", "life.onDisable", "life.onDestroy"}));
}

/// Spawns copies each frame and destroys the oldest, all from inside its frame call.
class Churn : public sky::Component {
  SKY_COMPONENT(Churn, "Churn")
 public:
  sky::Template* tpl = nullptr;
  std::vector<sky::ObjRef> live;
  int perFrame = 40;
  void update() override {
    for (int i = 0; i < perFrame; ++i)
      live.push_back(world().spawn(*tpl, {float(i), 0, 0}, sky::Quat(1, 0, 0, 0)));
    while (live.size() > 100) {
      world().destroy(live.front().get());
      live.erase(live.begin());
    }
    // Copies spawned earlier this frame can be destroyed at once too.
    world().destroy(live.back().get());
    live.pop_back();
  }
};

/// Counts its frame calls.
class Counter : public sky::Component {
  SKY_COMPONENT(Counter, "Counter")
 public:
  int32_t updates = 0;
  void update() override { ++updates; }
};

TEST_F(ObjectsTest, SpawningAndDestroyingInsideFrameCallsIsSafe) {
  sky::Template* t = w.createTemplate("BIT");
  t->root()->add<Counter>();
  auto* churn = w.create("CHURN")->add<Churn>();
  churn->tpl = t;
  w.run(60);
  ASSERT_EQ(churn->live.size(), 99u);
  int updated = 0;
  for (const sky::ObjRef& r : churn->live) {
    ASSERT_TRUE(r);
    updated += r->get<Counter>()->updates > 0 ? 1 : 0;
  }
  // Copies spawned before this frame got their frame calls; this frame's 39 get them next frame.
  EXPECT_EQ(updated, 60);
  EXPECT_GT(w.recycledCount(), 0u);
  EXPECT_EQ(w.objectCount(), churn->live.size() + 1);
}

/// The usual persistent singleton: the first registers itself, a later one destroys the
/// registered one's object and takes its place.
class Single : public sky::Component {
  SKY_COMPONENT(Single, "Single")
 public:
  void awake() override {
    if (Single* other = world().instance<Single>(); other && other != this)
      world().destroy(&other->object());
    world().setInstance(this);
    world().keepAcrossScenes(&object());
  }
};

TEST_F(ObjectsTest, SecondSingletonReplacesTheFirstAndSurvivesSceneLoads) {
  w.registerScene("ONE", [](sky::World& world) { world.create("PLAIN"); });
  w.registerScene("TWO", [](sky::World& world) { world.create("S2")->add<Single>(); });
  ASSERT_TRUE(w.loadSceneNow("ONE"));
  Single* first = w.create("S1")->add<Single>();
  EXPECT_EQ(w.instance<Single>(), first);
  w.loadScene("TWO");
  w.tick();
  Single* now = w.instance<Single>();
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, first);
  EXPECT_EQ(now->object().name(), "S2");
  EXPECT_EQ(w.find("S1"), nullptr);
  EXPECT_EQ(w.find("PLAIN"), nullptr);
  w.loadScene("ONE");
  w.tick();
  EXPECT_EQ(w.instance<Single>(), now) << "the survivor stays designated";
  EXPECT_NE(w.find("S2"), nullptr);
  EXPECT_NE(w.find("PLAIN"), nullptr);

  // An instance whose object is destroyed no longer reads as registered.
  w.destroy(&now->object());
  w.tick();
  EXPECT_EQ(w.instance<Single>(), nullptr);
}

TEST_F(ObjectsTest, SceneLoadsAtTheEndOfTheFrameAndUnknownNamesAreLogged) {
  w.registerScene("LOGO", [](sky::World& world) { world.create("LOGO_OBJ"); });
  w.registerScene("LOBBY", [](sky::World& world) { world.create("LOBBY_OBJ"); });
  ASSERT_TRUE(w.loadSceneNow("LOGO"));
  w.platform().log().setEcho(false);
  w.loadScene("LOBBY");
  EXPECT_EQ(w.activeSceneName(), "LOGO");
  EXPECT_NE(w.find("LOGO_OBJ"), nullptr);
  w.tick();
  EXPECT_EQ(w.activeSceneName(), "LOBBY");
  EXPECT_EQ(w.find("LOGO_OBJ"), nullptr);
  for (const char* bad : {"NOPE", "../LOBBY", "", "lobby"}) {
    SCOPED_TRACE(bad);
    w.platform().log().clear();
    w.loadScene(bad);
    w.tick();
    EXPECT_EQ(w.activeSceneName(), "LOBBY");
    EXPECT_NE(w.find("LOBBY_OBJ"), nullptr);
    EXPECT_EQ(w.platform().log().lines().size(), 1u);
    EXPECT_FALSE(w.loadSceneNow(bad));
  }
}

// Many destroys over several frames (enough to squeeze the holes out of the lists): the rest keep
// their creation order for look-ups and frame calls, and objects made afterwards come last.
TEST_F(ObjectsTest, ManyDestroysKeepCreationOrder) {
  std::vector<sky::GameObject*> made;
  for (int i = 0; i < 300; ++i) {
    sky::GameObject* o = w.create(i % 3 == 0 ? "SAME" : "N" + std::to_string(i));
    auto* life = o->add<Life>();
    life->tag = "n" + std::to_string(i);
    life->noteFrames = true;
    made.push_back(o);
  }
  w.tick();
  for (int round = 0; round < 3; ++round) {
    for (int i = round; i < 300; i += 3)
      if (i % 2 == 0) w.destroy(made[size_t(i)]);
    w.tick();
  }
  sky::GameObject* late = w.create("LATE");
  late->add<Life>()->tag = "late";
  late->get<Life>()->noteFrames = true;
  journal().clear();
  w.tick();
  Lines expected, updates;
  for (int i = 1; i < 300; i += 2) expected.push_back("n" + std::to_string(i) + ".update");
  expected.push_back("late.update");
  for (const std::string& e : journal())
    if (e.ends_with(".update")) updates.push_back(e);
  EXPECT_EQ(updates, expected);
  EXPECT_EQ(w.objectCount(), 151u);
  EXPECT_EQ(w.find("SAME"), made[3]) << "the first survivor of the name, in creation order";
  EXPECT_EQ(w.find("N1"), made[1]);
  EXPECT_EQ(w.find("N2"), nullptr);
}

/// Switches a list of objects on or off from its frame call.
class Switcher : public sky::Component {
  SKY_COMPONENT(Switcher, "Switcher")
 public:
  std::vector<sky::GameObject*> targets;
  bool on = false;
  void update() override {
    for (sky::GameObject* o : targets) o->setActive(on);
  }
};

// Frame calls of objects switched off and on again: an object switched on during the frame
// calls is called in the same pass when it comes later in creation order than the caller, at the
// next frame when it comes earlier; switched off, it is skipped from the next call on. Many
// objects lie between them so that the places span several words of the phase lists.
TEST_F(ObjectsTest, ObjectsSwitchedOnDuringFrameCallsKeepCreationOrder) {
  std::vector<sky::GameObject*> made;
  for (int i = 0; i < 200; ++i) {
    sky::GameObject* o = w.create("N" + std::to_string(i));
    auto* life = o->add<Life>();
    life->tag = "n" + std::to_string(i);
    life->noteFrames = true;
    made.push_back(o);
  }
  auto* switcher = w.create("SWITCH")->add<Switcher>();
  sky::GameObject* after = w.create("AFTER");
  after->add<Life>()->tag = "after";
  after->get<Life>()->noteFrames = true;
  switcher->targets = {made[5], made[130], after};
  switcher->on = true;
  w.tick();
  for (sky::GameObject* o : made)
    if (o != made[5] && o != made[130]) o->setActive(false);
  auto updates = [&] {
    Lines out;
    for (const std::string& e : journal())
      if (e.ends_with(".update")) out.push_back(e);
    journal().clear();
    return out;
  };
  journal().clear();
  w.tick();
  EXPECT_EQ(updates(), (Lines{"n5.update", "n130.update", "after.update"}));
  switcher->on = false;
  w.tick();  // the switcher turns its targets off: the earlier ones were already called
  EXPECT_EQ(updates(), (Lines{"n5.update", "n130.update"}));
  w.tick();
  EXPECT_EQ(updates(), Lines{});
  switcher->on = true;
  w.tick();  // on again: the one after the switcher is called in this pass
  EXPECT_EQ(updates(), (Lines{"after.update"}));
  w.tick();
  EXPECT_EQ(updates(), (Lines{"n5.update", "n130.update", "after.update"}));
  made[77]->setActive(true);
  w.tick();
  EXPECT_EQ(updates(), (Lines{"n5.update", "n77.update", "n130.update", "after.update"}));
}

// Copies built ahead of play are spawned like recycled ones; a scene load refills each pool to
// the most copies that were in play at once.
TEST_F(TemplateTest, ReservedCopiesAreFreshAndSceneLoadsRefillPools) {
  w.reserveCopies(*shot, 3);
  EXPECT_EQ(shot->pooled(), 3u);
  EXPECT_TRUE(journal().empty()) << "copies waiting in a pool are never called";
  EXPECT_EQ(w.find("SHOT(Clone)"), nullptr);
  std::vector<sky::GameObject*> copies;
  for (int i = 0; i < 4; ++i) copies.push_back(w.spawn(*shot, {0, 0, 0}, sky::Quat(1, 0, 0, 0)));
  EXPECT_EQ(w.recycledCount(), 3u);
  EXPECT_EQ(shot->pooled(), 0u);
  for (sky::GameObject* c : copies) expectFreshCopy(c);
  EXPECT_EQ(shot->inPlay(), 4u);

  w.registerScene("NEXT", [](sky::World&) {});
  w.destroy(copies[0]);
  w.tick();
  EXPECT_EQ(shot->inPlay(), 3u);
  EXPECT_EQ(shot->pooled(), 1u);
  w.loadSceneNow("NEXT");  // the other three go with the scene
  EXPECT_EQ(shot->inPlay(), 0u);
  EXPECT_EQ(shot->pooled(), 4u) << "the peak of four copies in play";
  EXPECT_EQ(shot->peak(), 4u);
}

/// Holds a template it may spawn, as guns and spawners do.
class Launcher : public sky::Component {
  SKY_COMPONENT(Launcher, "Launcher")
 public:
  sky::TemplateRef shot;
  void fields(sky::FieldVisitor& v) override { v.field("shot", shot); }
};

// A template that declares its copies gets them before play once something that can spawn it is
// there: a scene object at the scene's load, or the first copy of a template (a craft) that holds
// it. Templates that declare nothing, or that nothing refers to, stay empty.
TEST_F(ObjectsTest, DeclaredPoolsFillWhenSomethingCanSpawnThem) {
  auto declared = [&](const char* name, int copies) {
    sky::Template* t = w.createTemplate(name);
    if (copies > 0) t->root()->add<sky::Pooled>()->copies = copies;
    return t;
  };
  sky::Template* enemyShot = declared("ENEMY_SHOT", 5);
  sky::Template* craftShot = declared("CRAFT_SHOT", 3);
  sky::Template* spare = declared("UNUSED_SHOT", 4);
  sky::Template* plain = declared("PLAIN", 0);
  sky::Template* craft = declared("CRAFT", 0);
  craft->root()->add<Launcher>()->shot = craftShot;
  w.registerScene("STAGE", [&](sky::World& world) {
    sky::GameObject* gun = world.create("GUN");
    gun->setActive(false);  // inactive objects count too
    gun->add<Launcher>()->shot = enemyShot;
    world.create("PLAIN_GUN")->add<Launcher>()->shot = plain;
    world.create("HANGAR")->add<Launcher>()->shot = craft;
  });
  ASSERT_TRUE(w.loadSceneNow("STAGE"));
  EXPECT_EQ(enemyShot->pooled(), 5u);
  EXPECT_EQ(craftShot->pooled(), 0u) << "no craft yet";
  EXPECT_EQ(spare->pooled(), 0u);
  EXPECT_EQ(plain->pooled(), 0u);
  w.spawn(*craft, {0, 0, 0}, sky::Quat(1, 0, 0, 0));
  EXPECT_EQ(craftShot->pooled(), 3u);
  const size_t recycled = w.recycledCount();
  for (int i = 0; i < 3; ++i) w.spawn(*craftShot, {0, 0, 0}, sky::Quat(1, 0, 0, 0));
  EXPECT_EQ(w.recycledCount(), recycled + 3) << "the declared copies are used";
}

/// Claims copies of its template while the scene loads, as the endless spawners do.
class Claimer : public sky::Component {
  SKY_COMPONENT(Claimer, "Claimer")
 public:
  sky::TemplateRef shot;
  int count = 0;
  void awake() override { world().claimCopies(*shot.get(), static_cast<size_t>(count)); }
  void start() override {
    for (int i = 0; i < count; ++i) world().spawn(*shot.get(), {0, 0, 0}, sky::Quat(1, 0, 0, 0));
  }
};

// Claims of one load add up, so two spawners of one template spawn from the pool without
// building; a reload is met by the copies the last play returned (the pool does not grow); and
// reserving a copy ahead (the chosen craft) fills the declared pools of what it fires.
TEST_F(ObjectsTest, ClaimedAndReservedCopiesAreBuiltAtLoad) {
  sky::Template* mob = w.createTemplate("MOB");
  w.registerScene("STAGE", [&](sky::World& world) {
    for (int n : {3, 4}) {
      auto* c = world.create("SPAWNER")->add<Claimer>();
      c->shot = mob;
      c->count = n;
    }
  });
  for (int load = 0; load < 3; ++load) {
    ASSERT_TRUE(w.loadSceneNow("STAGE"));
    EXPECT_EQ(mob->pooled(), 7u) << "load " << load;
    const size_t recycled = w.recycledCount();
    w.tick();
    EXPECT_EQ(w.recycledCount(), recycled + 7) << "every copy spawned came from the pool";
    EXPECT_EQ(mob->pooled(), 0u);
  }

  sky::Template* craftShot = w.createTemplate("CRAFT_SHOT");
  craftShot->root()->add<sky::Pooled>()->copies = 5;
  sky::Template* craft = w.createTemplate("CRAFT");
  craft->root()->add<Launcher>()->shot = craftShot;
  w.reserveCopies(*craft, 1);
  EXPECT_EQ(craft->pooled(), 1u);
  EXPECT_EQ(craftShot->pooled(), 5u);
}

/// Sizes its list from its field when it is built, as the guns size their rings.
class Ring : public sky::Component {
  SKY_COMPONENT(Ring, "Ring")
 public:
  int count = 0;
  std::vector<int> slots;
  bool awoken = false;
  void prepare() override { slots.reserve(static_cast<size_t>(count)); }
  void awake() override { awoken = true; }
};

// A copy's lists are sized when it is built, before any creation call and while inactive: a copy
// built in play, and the declared spares built ahead (a revived spare keeps the room).
TEST_F(ObjectsTest, CopiesArePreparedWhenBuilt) {
  sky::Template* t = w.createTemplate("RING");
  t->root()->add<Ring>()->count = 7;
  t->root()->add<sky::Pooled>()->copies = 2;
  t->root()->setActive(false);
  sky::GameObject* fresh = w.spawn(*t, {0, 0, 0}, sky::Quat(1, 0, 0, 0));
  ASSERT_TRUE(fresh);
  EXPECT_GE(fresh->get<Ring>()->slots.capacity(), 7u);
  EXPECT_FALSE(fresh->get<Ring>()->awoken);
  ASSERT_EQ(t->pooled(), 1u) << "the first copy fills the declared spares";
  const size_t recycled = w.recycledCount();
  sky::GameObject* spare = w.spawn(*t, {0, 0, 0}, sky::Quat(1, 0, 0, 0));
  EXPECT_EQ(w.recycledCount(), recycled + 1);
  EXPECT_GE(spare->get<Ring>()->slots.capacity(), 7u);
}

}  // namespace
