// One-line presentation behaviours: the straight drifts and growth, the face-the-missile's-target
// turret, and the developer-button explosion replay.
#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "game/player/guided_shot.h"
#include "game/presentation/aerial_explosion.h"
#include "game/presentation/drifting.h"
#include "game/presentation/facing.h"
#include "tests/support/enemy_fixture.h"

namespace {

using namespace enemytest;

// A drift or growth behaviour: how it is attached, what it changes, and by how much per second
// of game time.
struct DriftCase {
  const char* name;
  void (*attach)(sky::World&, sky::GameObject&);
  sky::Vec3 (*read)(const sky::GameObject&);
  sky::Vec3 perSecond;
};

sky::Vec3 worldPosition(const sky::GameObject& o) {
  return o.position();
}
sky::Vec3 localScale(const sky::GameObject& o) {
  return o.localScale();
}

// Under a parent that is moved, turned and scaled, so world and own axes differ.
sky::GameObject* turnedParent(sky::World& w) {
  sky::GameObject* p = w.create("PARENT");
  p->setPosition({5, 0, 0});
  p->setEulerAngles({0, 90, 0});
  p->setLocalScale(sky::Vec3(2));
  return p;
}

const DriftCase kDrifts[] = {
    // Turned 90 degrees about y, its own forward is world +x: the default 11 goes toward -x.
    {"MOVE default speed along own back axis",
     [](sky::World&, sky::GameObject& o) {
       o.setEulerAngles({0, 90, 0});
       o.add<MoveBackward>();
     },
     worldPosition,
     {-11, 0, 0}},
    // Pitched 90 degrees about x, its own forward points down: backward is up.
    {"MOVE set speed, pitched",
     [](sky::World&, sky::GameObject& o) {
       o.setEulerAngles({90, 0, 0});
       o.add<MoveBackward>()->speed = 4;
     },
     worldPosition,
     {0, 4, 0}},
    // The vector is a world velocity, whatever the parent's placement.
    {"Movement in world axes under a turned parent",
     [](sky::World& w, sky::GameObject& o) {
       o.setParent(turnedParent(w));
       o.add<WorldDrift>()->movementVector = {1, -2, 3};
     },
     worldPosition,
     {1, -2, 3}},
    // Local scale grows by the same amount on every axis, from any start.
    {"SCALE grows each local axis",
     [](sky::World& w, sky::GameObject& o) {
       o.setParent(turnedParent(w));
       o.setLocalScale({1, 2, 3});
       o.add<Grow>();
     },
     localScale,
     {44, 44, 44}},
};

TEST(Oneliners, DriftsFollowGameTime) {
  for (const DriftCase& c : kDrifts) {
    for (float scale : {1.f, 0.25f, 0.f}) {
      SCOPED_TRACE(testing::Message() << c.name << " at time scale " << scale);
      sky::World w{quietConfig()};
      sky::GameObject* o = w.create("OBJ");
      c.attach(w, *o);
      w.setTimeScale(scale);
      w.tick();
      const sky::Vec3 before = c.read(*o);
      runGame(w, 1.f);
      const sky::Vec3 moved = c.read(*o) - before;
      const sky::Vec3 expected = c.perSecond * scale;
      EXPECT_NEAR(moved.x, expected.x, 1e-3);
      EXPECT_NEAR(moved.y, expected.y, 1e-3);
      EXPECT_NEAR(moved.z, expected.z, 1e-3);
    }
  }
}

// True when `o` looks straight at `at` (its forward axis along the line to it).
bool facing(const sky::GameObject& o, sky::Vec3 at) {
  return glm::dot(o.forward(), glm::normalize(at - o.position())) > 0.9999f;
}

TEST(Oneliners, LookatFacesTheGuidedMissilesTarget) {
  sky::World w{quietConfig()};
  sky::GameObject* enemy = w.create("EP");
  enemy->setTag("ENEMY_PLANE");
  enemy->setPosition({5, 0, 5});
  w.beginLoad();
  auto* gun = w.create("MISSILE")->add<GuidedShot>();  // flight speed 0: stays put
  sky::GameObject* turret = w.create("TURRET");
  turret->setPosition({0, 0, -5});
  auto* look = turret->add<LookAtMissileTarget>();
  look->gun = gun;
  // Without a gun there is no target: the step is skipped.
  sky::GameObject* idle = w.create("IDLE");
  idle->add<LookAtMissileTarget>();
  w.endLoad();

  w.run(3);  // the gun's first search runs late in the second frame
  EXPECT_EQ(look->target.get(), enemy);
  EXPECT_TRUE(facing(*turret, enemy->position()));

  // Looks straight at the target at once, not by a gradual turn.
  enemy->setPosition({-4, 3, 0});
  w.tick();
  EXPECT_TRUE(facing(*turret, enemy->position()));

  // A target that is gone leaves the turret as it was.
  const sky::Quat held = turret->rotation();
  w.destroy(enemy);
  w.run(60);
  EXPECT_FALSE(look->target);
  EXPECT_NEAR(glm::dot(turret->rotation(), held), 1, 1e-6);
  EXPECT_NEAR(glm::dot(idle->rotation(), sky::Quat(1, 0, 0, 0)), 1, 1e-6);
}

TEST(Oneliners, AerialExplosionReplaysOnTheDeveloperButton) {
  sky::World w{quietConfig()};
  w.input().setDeveloperMode(true);
  sky::ParticleSystem* fx[3];
  w.beginLoad();
  for (int i = 0; i < 3; ++i) {
    fx[i] = w.create("FX" + std::to_string(i))->add<sky::ParticleSystem>();
    fx[i]->playOnEnable = false;
  }
  auto* sound = w.create("SOUND")->add<sky::AudioSource>();
  auto* boom = w.create("AERIAL")->add<AerialExplosion>();
  boom->explosionParticles = fx[0];
  boom->sparkTrails = fx[1];
  boom->sparks = fx[2];
  boom->explosionSound = sound;
  w.endLoad();

  w.run(5);
  for (auto* p : fx) EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(sound->playCount(), 0u);

  // Goes off once when the button goes down, however long it is held.
  w.input().setKey(sky::Key::DeveloperButton, true);
  w.run(10);
  for (auto* p : fx) {
    EXPECT_EQ(p->clearCount(), 1u);
    EXPECT_TRUE(p->isPlaying());
  }
  EXPECT_EQ(sound->playCount(), 1u);

  // A second press replays; a removed effect only drops out of the replay.
  w.input().setKey(sky::Key::DeveloperButton, false);
  w.tick();
  w.destroy(&fx[1]->object());
  w.tick();
  w.input().setKey(sky::Key::DeveloperButton, true);
  w.tick();
  EXPECT_EQ(fx[0]->clearCount(), 2u);
  EXPECT_EQ(fx[2]->clearCount(), 2u);
  EXPECT_DOUBLE_EQ(fx[0]->startedAt(), w.time().time);
  EXPECT_EQ(sound->playCount(), 2u);
}

}  // namespace
