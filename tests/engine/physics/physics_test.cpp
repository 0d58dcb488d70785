// Contact volumes and ray casts: entry and exit once per pair, volumes that move, turn, scale,
// switch off and on, contact calls that spawn and destroy, rays along directions and from the
// camera, and touches on screen buttons.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "tests/support/engine_fixtures.h"

namespace {

using skytest::boxObject;
using skytest::entries;
using skytest::journal;
using skytest::note;
using skytest::sphereObject;
using Lines = std::vector<std::string>;

/// Moves its object by `velocity` per second of game time in each physics step.
class Mover : public sky::Component {
  SKY_COMPONENT(Mover, "Mover")
 public:
  sky::Vec3 velocity{0};
  void fixedUpdate() override { object().translate(velocity * deltaTime(), sky::Space::World); }
};

class ContactTest : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  // Runs `steps` physics steps (each 0.02 s of game time at time scale 1).
  void steps(int n) {
    const int64_t target = w.time().physicsStepCount + n;
    while (w.time().physicsStepCount < target) w.tick();
  }
  sky::World w;
};

// A volume moving through another enters once, stays quiet while it overlaps, leaves once, and
// both objects hear each call.
TEST_F(ContactTest, MovingVolumeEntersAndLeavesOnce) {
  sky::GameObject* a = boxObject(w, "A", {-3.05f, 0, 0});
  a->add<Mover>()->velocity = {5, 0, 0};  // 0.1 per step
  boxObject(w, "B", {0, 0, 0});
  steps(19);
  EXPECT_TRUE(journal().empty() || entries("A.enter").empty()) << "A is still 0.15 away";
  steps(2);
  EXPECT_EQ(entries("A.enter"), (Lines{"A.enter:B"}));
  EXPECT_EQ(entries("B.enter"), (Lines{"B.enter:A"}));
  EXPECT_EQ(w.physics().pairCount(), 1u);
  steps(15);  // still crossing
  EXPECT_EQ(entries("A.enter").size(), 1u);
  EXPECT_TRUE(entries("A.exit").empty());
  steps(10);  // A has passed B
  EXPECT_EQ(entries("A.exit"), (Lines{"A.exit:B"}));
  EXPECT_EQ(entries("B.exit"), (Lines{"B.exit:A"}));
  EXPECT_EQ(w.physics().pairCount(), 0u);
}

// Volumes take their object's rotation and scale (parents' included) into account, beyond what
// their bounding boxes say.
TEST_F(ContactTest, RotatedAndScaledVolumesUseTheirTrueShape) {
  struct Case {
    const char* what;
    sky::Vec3 rodEuler;  // rotation of the long thin box "ROD" at the origin
    sky::Vec3 rodScale;  // scale of ROD's parent
    sky::Vec3 probe;     // position of the small volume "P"
    bool sphereProbe;    // P is a sphere of radius 0.1 (else a box of 0.2)
    bool touching;
  };
  const Case cases[] = {
      {"unturned rod misses a point off its axis",
       {0, 0, 0},
       {1, 1, 1},
       {1.2f, 1.2f, 0},
       false,
       false},
      {"rod turned 45 degrees reaches it", {0, 0, 45}, {1, 1, 1}, {1.2f, 1.2f, 0}, false, true},
      {"rod turned the other way: bounds overlap, shape does not",
       {0, 0, 315},
       {1, 1, 1},
       {1.2f, 1.2f, 0},
       false,
       false},
      {"turned about y, box probe", {0, 90, 0}, {1, 1, 1}, {0, 0, 1.9f}, false, true},
      {"sphere probe beside the turned rod", {0, 0, 45}, {1, 1, 1}, {1.2f, 1.2f, 0}, true, true},
      {"sphere probe in the bounds' empty corner",
       {0, 0, 315},
       {1, 1, 1},
       {1.2f, 1.2f, 0},
       true,
       false},
      {"short rod misses the far probe", {0, 0, 0}, {1, 1, 1}, {2.5f, 0, 0}, true, false},
      {"parent scale lengthens the rod", {0, 0, 0}, {1.5f, 1, 1}, {2.5f, 0, 0}, true, true},
      {"parent scale on another axis does not", {0, 0, 0}, {1, 1.5f, 1}, {2.5f, 0, 0}, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    journal().clear();
    sky::World world;
    sky::GameObject* holder = world.create("HOLDER");
    holder->setLocalScale(k.rodScale);
    sky::GameObject* rod = boxObject(world, "ROD", {0, 0, 0}, {4, 0.2f, 0.2f});
    rod->setParent(holder, false);
    rod->setLocalEulerAngles(k.rodEuler);
    if (k.sphereProbe)
      sphereObject(world, "P", k.probe, 0.1f);
    else
      boxObject(world, "P", k.probe, sky::Vec3(0.2f));
    world.run(3);
    EXPECT_EQ(world.physics().pairCount(), k.touching ? 1u : 0u);
    EXPECT_EQ(entries("P.enter").size(), k.touching ? 1u : 0u);
  }
}

// Resizing a volume or scaling its object while in play changes its contacts at the next step.
TEST_F(ContactTest, ResizedAndScaledVolumesEnterAndLeave) {
  sky::GameObject* a = boxObject(w, "A", {0, 0, 0});
  sky::GameObject* b = sphereObject(w, "B", {2, 0, 0}, 0.5f);
  steps(2);
  EXPECT_TRUE(entries("A.enter").empty());
  a->get<sky::BoxCollider>()->size = {3.2f, 1, 1};
  steps(1);
  EXPECT_EQ(entries("A.enter"), (Lines{"A.enter:B"}));
  a->get<sky::BoxCollider>()->size = {1, 1, 1};
  steps(1);
  EXPECT_EQ(entries("A.exit"), (Lines{"A.exit:B"}));
  b->setLocalScale({1, 3.2f, 1});  // a sphere grows with its largest scale
  steps(1);
  EXPECT_EQ(entries("A.enter").size(), 2u);
}

// A volume switched off, or on an object deactivated, leaves its pairs without exit calls; switched
// on again while still touching, it enters them again. Moved away meanwhile, it does not.
TEST_F(ContactTest, DisabledAndDeactivatedVolumesLeaveSilentlyAndReenter) {
  enum class Off { DisableVolume, DeactivateObject, DeactivateParent };
  for (Off how : {Off::DisableVolume, Off::DeactivateObject, Off::DeactivateParent}) {
    for (bool moveAway : {false, true}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(how) << " moveAway " << moveAway);
      journal().clear();
      sky::World world;
      sky::GameObject* parent = world.create("PARENT");
      sky::GameObject* a = boxObject(world, "A", {0, 0, 0});
      a->setParent(parent);
      boxObject(world, "B", {0.5f, 0, 0});
      world.run(3);
      ASSERT_EQ(entries("B.enter").size(), 1u);
      auto set = [&](bool on) {
        if (how == Off::DisableVolume) a->get<sky::BoxCollider>()->setEnabled(on);
        if (how == Off::DeactivateObject) a->setActive(on);
        if (how == Off::DeactivateParent) parent->setActive(on);
      };
      set(false);
      world.run(3);
      EXPECT_EQ(world.physics().pairCount(), 0u);
      EXPECT_TRUE(entries("B.exit").empty());
      EXPECT_TRUE(entries("A.exit").empty());
      if (moveAway) a->setPosition({5, 0, 0});
      set(true);
      world.run(3);
      EXPECT_EQ(entries("B.enter").size(), moveAway ? 1u : 2u);
      EXPECT_EQ(entries("A.enter").size(), moveAway ? 1u : 2u);
      EXPECT_TRUE(entries("B.exit").empty());
    }
  }
}

TEST_F(ContactTest, DestroyedObjectLeavesItsPairs) {
  sky::GameObject* a = boxObject(w, "A", {0, 0, 0});
  boxObject(w, "B", {0.5f, 0, 0});
  steps(1);
  w.destroy(a);
  steps(2);
  EXPECT_EQ(w.physics().pairCount(), 0u);
  EXPECT_EQ(w.physics().volumeCount(), 1u);
  EXPECT_TRUE(entries("B.exit").empty());
}

TEST_F(ContactTest, NoStepsNoContactsAtTimeScaleZeroAndLayersCanBeSeparated) {
  w.setTimeScale(0);
  sky::GameObject* a = boxObject(w, "A", {0, 0, 0});
  sky::GameObject* b = boxObject(w, "B", {0.5f, 0, 0});
  sky::GameObject* c = boxObject(w, "C", {-0.5f, 0, 0});
  a->setLayer(1);
  b->setLayer(2);
  c->setLayer(1);
  w.physics().setLayersCollide(1, 2, false);
  w.run(30);
  EXPECT_TRUE(journal().size() == 9u) << "only creation calls so far";
  w.setTimeScale(1);
  steps(1);
  EXPECT_EQ(entries("A.enter"), (Lines{"A.enter:C"}));
  EXPECT_TRUE(entries("B.enter").empty());
}

/// A shot that, on touching anything, destroys itself and spawns a spark volume in its place.
class Burst : public sky::Component {
  SKY_COMPONENT(Burst, "Burst")
 public:
  sky::Template* spark = nullptr;
  void onContactEnter(sky::GameObject& other) override {
    note("hit:" + other.name());
    world().destroy(&object());
    if (spark) world().spawn(*spark, object().position(), sky::Quat(1, 0, 0, 0));
  }
};

// Contact calls may destroy and spawn volumes: every touching pair of the step is still told on
// both sides, and new volumes take part from the next step.
TEST_F(ContactTest, ContactCallsMaySpawnAndDestroy) {
  sky::Template* spark = w.createTemplate("SPARK");
  spark->root()->add<sky::SphereCollider>()->radius = 0.2f;
  boxObject(w, "ENEMY", {0, 0, 0}, {2, 2, 2});
  for (int i = 0; i < 3; ++i) {
    sky::GameObject* shot =
        sphereObject(w, "SHOT" + std::to_string(i), {-0.5f + 0.5f * i, 0, 0}, 0.1f);
    shot->setLayer(1);
    shot->add<Burst>()->spark = spark;
  }
  w.physics().setLayersCollide(1, 1, false);
  steps(1);
  EXPECT_EQ(entries("ENEMY.enter").size(), 3u);
  EXPECT_EQ(entries("hit:ENEMY").size(), 3u);
  steps(1);
  EXPECT_EQ(w.find("SHOT0"), nullptr);
  EXPECT_EQ(entries("ENEMY.enter:SPARK(Clone)").size(), 3u);
  EXPECT_EQ(w.physics().volumeCount(), 4u);
}

// A copy destroyed while touching and spawned again from its pool at the same place (the same
// collider, reused) leaves silently and enters again as a new volume.
TEST_F(ContactTest, RecycledCopyTouchingAgainEntersWithoutAnExit) {
  sky::Template* shot = w.createTemplate("SHOT");
  shot->root()->add<sky::BoxCollider>();
  shot->root()->add<skytest::Life>()->tag = "SHOT";
  boxObject(w, "B", {0, 0, 0});
  sky::GameObject* first = w.spawn(*shot, {0.5f, 0, 0}, sky::Quat(1, 0, 0, 0));
  const sky::Collider* volume = first->get<sky::BoxCollider>();
  steps(1);
  EXPECT_EQ(entries("B.enter"), (Lines{"B.enter:SHOT(Clone)"}));
  w.destroy(first);
  w.tick();
  sky::GameObject* second = w.spawn(*shot, {0.5f, 0, 0}, sky::Quat(1, 0, 0, 0));
  ASSERT_EQ(second->get<sky::BoxCollider>(), volume) << "the pooled copy is reused";
  steps(2);
  EXPECT_EQ(entries("B.enter").size(), 2u);
  EXPECT_TRUE(entries("B.exit").empty());
  EXPECT_EQ(w.physics().pairCount(), 1u);
}

class RayTest : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  sky::World w;
};

TEST_F(RayTest, RayAlongADirectionFindsTheNearestVolumeOnTheMask) {
  sky::GameObject* near = boxObject(w, "NEAR", {0, 0, 5});
  sky::GameObject* far = sphereObject(w, "FAR", {0, 0, 10}, 1.f);
  far->setLayer(3);
  sky::GameObject* turned = boxObject(w, "TURNED", {4, 0, 5}, sky::Vec3(2));
  turned->setEulerAngles({0, 45, 0});
  struct Case {
    const char* what;
    sky::Vec3 origin, dir;
    float maxDistance;
    uint32_t mask;
    const char* hit;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {"nearest first", {0, 0, 0}, {0, 0, 1}, 100, sky::kAllLayers, "NEAR", 4.5f},
      {"direction need not be unit", {0, 0, 0}, {0, 0, 3}, 100, sky::kAllLayers, "NEAR", 4.5f},
      {"mask skips the near layer", {0, 0, 0}, {0, 0, 1}, 100, 1u << 3, "FAR", 9.f},
      {"too short", {0, 0, 0}, {0, 0, 1}, 4.4f, sky::kAllLayers, nullptr, 0},
      {"pointing away", {0, 0, 0}, {0, 0, -1}, 100, sky::kAllLayers, nullptr, 0},
      {"turned box's edge", {4, 0, 0}, {0, 0, 1}, 100, sky::kAllLayers, "TURNED", 5 - 1.41421f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    sky::RayHit hit;
    bool found = w.physics().raycast(k.origin, k.dir, k.maxDistance, hit, k.mask);
    ASSERT_EQ(found, k.hit != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.object->name(), k.hit);
    EXPECT_NEAR(hit.distance, k.distance, 1e-3f);
    sky::Vec3 expected = k.origin + glm::normalize(k.dir) * k.distance;
    EXPECT_NEAR(glm::distance(hit.point, expected), 0.f, 1e-3f);
  }
  near->get<sky::BoxCollider>()->setEnabled(false);
  far->setActive(false);
  sky::RayHit hit;
  EXPECT_FALSE(w.physics().raycast({0, 0, 0}, {0, 0, 1}, 100, hit)) << "switched-off volumes";
}

// Moved since the last step, off-centre, scaled and turned volumes: a fan of rays that graze
// their edges and corners finds exactly what each volume's own ray test finds.
TEST_F(RayTest, RaysGrazingVolumesAgreeWithEachVolumesOwnTest) {
  sky::GameObject* box = boxObject(w, "BOX", {0, 0, 5}, {0.4f, 2.f, 1.f});
  box->get<sky::BoxCollider>()->center = {0.3f, -0.2f, 0};
  box->setEulerAngles({0, 0, 30});
  sky::GameObject* ball = sphereObject(w, "BALL", {3, 1, 8}, 0.5f);
  ball->setLocalScale({1, 3, 1});
  ball->get<sky::SphereCollider>()->center = {0, 0.25f, 0};
  w.physics().step();
  box->setPosition({0.1f, 0.05f, 5});  // the ray test reads where volumes are now
  for (sky::GameObject* o : {box, ball}) {
    SCOPED_TRACE(o->name());
    auto* c = o->get<sky::Collider>();
    for (int i = -60; i <= 60; ++i)
      for (int j = -60; j <= 60; ++j) {
        const sky::Vec3 origin = o->position() + sky::Vec3(0.05f * i, 0.05f * j, -20);
        const sky::Vec3 dir = glm::normalize(sky::Vec3(0.001f * i, -0.0007f * j, 1));
        sky::RayHit hit;
        const bool found = w.physics().raycast(origin, dir, 100, hit);
        const float own = c->raycast(origin, dir, 100);
        if (own >= 0) {
          ASSERT_TRUE(found) << i << "," << j;
        }
        if (found && hit.object == o) {
          ASSERT_NEAR(hit.distance, own, 1e-3f) << i << "," << j;
        }
      }
  }
}

// A camera ray through a screen point hits what the camera shows at that point.
TEST_F(RayTest, CameraRayThroughAScreenPoint) {
  sky::GameObject* cam = w.create("CAM");
  cam->setPosition({0, 20, 0});
  cam->setEulerAngles({90, 0, 0});  // looking straight down
  auto* camera = cam->add<sky::Camera>();
  boxObject(w, "CENTRE", {0, 0, 0}, sky::Vec3(2));
  boxObject(w, "SIDE", {4, 0, 6}, sky::Vec3(2));
  for (const char* name : {"CENTRE", "SIDE"}) {
    SCOPED_TRACE(name);
    sky::Vec3 screen = camera->worldToScreen(w.find(name)->position() + sky::Vec3(0, 1, 0));
    sky::Vec3 origin, dir;
    camera->screenRay({screen.x, screen.y}, origin, dir);
    sky::RayHit hit;
    ASSERT_TRUE(w.physics().raycast(origin, dir, 1111, hit));
    EXPECT_EQ(hit.object->name(), name);
    EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);
    EXPECT_FALSE(w.physics().raycast(origin, dir, 18, hit)) << "beyond the length";
  }
  EXPECT_EQ(w.mainCamera(), camera);
}

// Touches on a screen button: press and release over it is a button release; sliding off first
// reports leaving and a plain release. Touch works at time scale 0.
TEST_F(RayTest, TouchOnAScreenButton) {
  struct Case {
    float timeScale;
    bool slideOff;
    Lines calls;
  };
  const Case cases[] = {
      {1, false, {"BTN.pointerDown", "BTN.pointerUp", "BTN.pointerUpAsButton", "BTN.pointerExit"}},
      {0, false, {"BTN.pointerDown", "BTN.pointerUp", "BTN.pointerUpAsButton", "BTN.pointerExit"}},
      {1, true, {"BTN.pointerDown", "BTN.pointerExit", "BTN.pointerUp"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.timeScale << " " << k.slideOff);
    journal().clear();
    sky::World world;
    world.setTimeScale(k.timeScale);
    sky::GameObject* cam = world.create("CAM");
    cam->setPosition({0, 0, -10});
    cam->add<sky::Camera>();
    boxObject(world, "BTN", {0, 0, 0}, sky::Vec3(2));
    journal().clear();
    const sky::Vec2 centre = world.screenSize() * 0.5f;
    world.input().setPointer(true, centre);
    world.run(2);
    if (k.slideOff) {
      world.input().setPointer(true, {5, 5});
      world.run(2);
    }
    world.input().setPointer(false, k.slideOff ? sky::Vec2(5, 5) : centre);
    world.run(2);
    std::vector<std::string> calls;
    for (const std::string& e : entries("BTN.pointer")) calls.push_back(e);
    EXPECT_EQ(calls, k.calls);
  }
}

}  // namespace
