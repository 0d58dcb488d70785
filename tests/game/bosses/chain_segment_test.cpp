// BOSS_03, the path segment of the chain bosses.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "game/bosses/chain_segment.h"
#include "tests/support/pattern_fixture.h"

namespace {

/// A segment on a closed path of 28 waypoints around a circle of radius 6.
struct PathScene {
  // Waypoints come first because the segment's targets are then looked up by name. The segment
  // belongs to the stage's world, so a scene must not be used after its `BossStage` is gone.
  explicit PathScene(bt::BossStage& s, float speed) {
    for (int k = 0; k < 28; ++k) {
      // Angles run from +x toward +z: k = 0 puts WP_1 at (6, 0, 0) and k = 7 puts WP_8 at about
      // (0, 0, 6). Names count from 1, the target slots from 0.
      const float a = static_cast<float>(k) / 28.f * 6.2831853f;
      sky::GameObject* wp = s.part("WP_" + std::to_string(k + 1), nullptr);
      wp->setPosition({6 * std::cos(a), 0, 6 * std::sin(a)});
      wp->add<sky::SphereCollider>()->radius = 0.3f;
    }
    seg = s.addBoss<ChainSegment>("SEGMENT");
    for (int k = 0; k < 28; ++k) seg->targets[k] = s.world().find("WP_" + std::to_string(k + 1));
    // About 1.41 from WP_1, beyond the 0.6 at which the two spheres of radius 0.3 meet, so the
    // segment has to travel before its first contact.
    seg->object().setPosition({5, 0, -1});
    seg->object().add<sky::SphereCollider>()->radius = 0.3f;
    seg->pathSpeed = speed;
  }
  ChainSegment* seg;
};

TEST(Boss03, WindsAlongItsClosedPathFasterOnTheLastTenLegs) {
  bt::BossStage s;
  s.rig().speed = 0;
  PathScene p(s, 8);
  s.run(0.05f);
  EXPECT_EQ(p.seg->target, p.seg->targets[0]);
  // One lap is about 37.7 units: at 8 and 11 units per second it takes under 5 s.
  int wrapped = 0;
  sky::GameObject* last = p.seg->target.get();
  for (int i = 0; i < 6 * 90; ++i) {
    s.world().tick();
    if (p.seg->target.get() != last) {
      if (p.seg->target == p.seg->targets[0]) {
        ++wrapped;
        EXPECT_FLOAT_EQ(p.seg->pathSpeed, 8.f);
      }
      // The change comes on touching targets[17], so the ten legs toward targets[18] to
      // targets[27] run at 8 + 3 = 11. Touching targets[27] takes the 3 off again, which is why
      // the wrap above expects 8.
      if (p.seg->target == p.seg->targets[19]) {
        EXPECT_FLOAT_EQ(p.seg->pathSpeed, 11.f);
      }
      last = p.seg->target.get();
    }
  }
  EXPECT_GE(wrapped, 1);
}

// Calls the contact handler directly, so the same waypoint can be touched twice in a row. Each
// touch adds 3 (8, 11, 14), and the last waypoint takes off just one 3, leaving 11 and not the
// starting 8.
TEST(Boss03, PathAdjustmentsAreNotCapped) {
  bt::BossStage s;
  PathScene p(s, 8);
  s.run(0.05f);
  p.seg->onContactEnter(*p.seg->targets[17]);
  p.seg->onContactEnter(*p.seg->targets[17]);
  EXPECT_FLOAT_EQ(p.seg->pathSpeed, 14.f);
  EXPECT_EQ(p.seg->target, p.seg->targets[18]);
  p.seg->onContactEnter(*p.seg->targets[27]);
  EXPECT_FLOAT_EQ(p.seg->pathSpeed, 11.f);
  EXPECT_EQ(p.seg->target, p.seg->targets[0]);  // the path closes
}

TEST(Boss03, AtSpeed0ItsModelsStillTurnTowardTheWaypointAndItKeepsPaceWithTheRig) {
  bt::BossStage s;
  PathScene p(s, 0);
  sky::GameObject* model = s.part("MODEL", &p.seg->object());
  model->setEulerAngles({0, 90, 0});  // facing +x
  p.seg->secondTurnedModel = model;
  sky::GameObject* other = s.part("OTHER", &p.seg->object());
  p.seg->turnedModel = other;  // LOOAT is false: this one stays
  const sky::Vec3 start = p.seg->object().position();
  s.run(2.f);
  EXPECT_NEAR(glm::length(p.seg->object().position() - start), 0.f, 1e-4f);
  // From (5, 0, -1) to WP_1 the heading is (1, 0, 1), 45 degrees away from the model's starting
  // +x, so a model that never turned would fail the 0.99 bound.
  const sky::Vec3 toTarget = p.seg->targets[0]->position() - p.seg->object().position();
  const sky::Vec3 f = model->forward();
  EXPECT_GT(glm::dot(glm::normalize(sky::Vec3{toTarget.x, 0, toTarget.z}),
                     glm::normalize(sky::Vec3{f.x, 0, f.z})),
            0.99f);
  EXPECT_NEAR(other->eulerAngles().y, 0.f, 1e-3f);

  // With STOP_ON it keeps pace with the rig: 5 units per second along +z.
  p.seg->keepPace = true;
  s.run(2.f);
  EXPECT_NEAR(p.seg->object().position().x, start.x, 1e-4f);
  EXPECT_NEAR(p.seg->object().position().z, start.z + 10.f, 0.1f);
}

TEST(Boss03, WithoutAnEighthWaypointItStaysOffItsPath) {
  bt::BossStage s;
  PathScene p(s, 8);
  // The gap lies seven waypoints beyond the first target, yet the segment must not even set out
  // toward targets[0].
  p.seg->targets[7] = nullptr;
  const sky::Vec3 start = p.seg->object().position();
  s.run(1.f);
  EXPECT_NEAR(glm::length(p.seg->object().position() - start), 0.f, 1e-4f);
}

}  // namespace
