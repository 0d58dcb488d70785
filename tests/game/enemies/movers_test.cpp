// Enemy movement: the random placers of the kill-count stages, waypoint flyers and the group that
// keeps pace with the stage, the rising emplacement, the damage colour ramp, the armour flash, the
// mini-boss made of parts with its arrow and shot watcher, and the one-line turners and markers.
#include <gtest/gtest.h>

#include "game/core/scrolling_rig.h"
#include "game/enemies/enemy_turners.h"
#include "game/enemies/enemy_waker.h"
#include "game/enemies/hit_colours.h"
#include "game/enemies/mini_boss.h"
#include "game/enemies/random_placers.h"
#include "game/enemies/rising_emplacement.h"
#include "game/enemies/waypoint_flyers.h"
#include "game/player/strike_marker.h"
#include "tests/support/enemy_fixture.h"

namespace {

using namespace enemytest;

// ---------------------------------------------------------------------------------------------
// Random placers.

// A kill-count stage's context with wide bounds and a craft at the origin; the placed enemy is
// killed (deactivated) after every placement so the placer keeps drawing.
class Placer : public ::testing::Test {
 protected:
  // The sector, border and free-placer tests all rely on the numbers fixed here: bounds of 100
  // each way and a craft at x 3, z 40.
  void SetUp() override {
    lv = addStage(w, 1);
    // minY and maxY bound the world z axis, not the height; the border test sets them to 0 and 80
    // and probes them with z values.
    lv->minX = lv->minY = -100;
    lv->maxX = lv->maxY = 100;
    craft = w.create("PLAYER_PLANE");
    // The offsets from zero make a placer that measures from the world origin instead of the craft
    // fail the gap checks, and the height of 0.1 is the one the placed points are expected to
    // have.
    craft->setPosition({3, 0.1f, 40});
    mon = w.create("MON");
  }
  // Adds a new PLACER object on each call and leaves earlier ones running, so a test that calls it
  // twice has two placers sharing the same enemy and stage context. The enemy is assigned before
  // endLoad, so the placer is wired by the time the load closes.
  template <class P>
  P* placer() {
    w.beginLoad();
    auto* p = w.create("PLACER")->add<P>();
    p->mon = mon;
    w.endLoad();
    return p;
  }
  // Runs `frames` frames and returns every point the enemy was placed at.
  std::vector<sky::Vec3> placements(int frames) {
    std::vector<sky::Vec3> out;
    for (int i = 0; i < frames; ++i) {
      w.tick();
      // A frame without an active enemy adds nothing, so the result can be much shorter than the
      // frame count. Tests that loop over it first check that it holds enough points.
      if (mon->activeSelf()) {
        out.push_back(mon->position());
        mon->setActive(false);
      }
    }
    return out;
  }
  sky::World w{quietConfig(7)};
  // These three point at objects created in w during SetUp, and the fixture never deletes them
  // itself.
  StageContext* lv = nullptr;
  sky::GameObject* craft = nullptr;
  sky::GameObject* mon = nullptr;
};

TEST_F(Placer, UpCodeTakesOnlyPointsTenAheadWhateverTheirSide) {
  lv->directionCode = static_cast<int32_t>(ApproachCode::Up);
  placer<DirectionalPlacer>();
  std::vector<sky::Vec3> at = placements(600);
  // The counter follows the placers, not the placements: one placer gives 1 here although more
  // than 50 points follow, and two placers give 2 in the test without bounds, where nothing is
  // placed.
  EXPECT_EQ(lv->placedEnemies, 1);
  ASSERT_GT(at.size(), 50u);
  bool left = false, right = false;
  for (sky::Vec3 q : at) {
    // The craft is at z 40 and the gap is 10, so no point may have a z below 50; the reach caps
    // the distance on the far side.
    EXPECT_GE(q.z, 40 + kPlacementGap);
    EXPECT_LE(q.z, 40 + kPlacementReach);
    EXPECT_FLOAT_EQ(q.y, 0.1f);
    // Both flags have to come up, meaning some point lies left of x -7 and another right of x 13.
    // A placer that also limited x under this code would leave one of them false.
    left = left || q.x < 3 - kPlacementGap;
    right = right || q.x > 3 + kPlacementGap;
  }
  EXPECT_TRUE(left && right) << "x is free under the up code";
}

TEST_F(Placer, NoCodeOrAnUnknownCodeNeverPlaces) {
  // 0 stands for no code, while 9 and -1 lie just outside the valid codes 1 to 8. Each pass adds
  // one more placer, so by the last pass three of them read the same code and none may place.
  for (int32_t code : {0, 9, -1}) {
    lv->directionCode = code;
    placer<DirectionalPlacer>();
    EXPECT_TRUE(placements(300).empty()) << "code " << code;
  }
}

// Every sector keeps its points on its side, a gap of 10 from the craft.
TEST_F(Placer, EachCodeKeepsToItsSector) {
  struct Sector {
    ApproachCode code;
    int sx, sz;  // -1 below / left of the craft by the gap, +1 above / right, 0 free
  };
  const Sector sectors[] = {{ApproachCode::LeftUp, -1, 1}, {ApproachCode::LeftDown, -1, -1},
                            {ApproachCode::RightUp, 1, 1}, {ApproachCode::RightDown, 1, -1},
                            {ApproachCode::Left, -1, 0},   {ApproachCode::Right, 1, 0},
                            {ApproachCode::Up, 0, 1},      {ApproachCode::Down, 0, -1}};
  // One placer serves all eight sectors. Changing directionCode between the runs is enough, which
  // also shows that the code is read again while the placer is running.
  placer<DirectionalPlacer>();
  for (const Sector& s : sectors) {
    lv->directionCode = static_cast<int32_t>(s.code);
    std::vector<sky::Vec3> at = placements(400);
    // An empty list would let the loop below pass without checking a single point.
    EXPECT_FALSE(at.empty()) << "code " << static_cast<int>(s.code);
    for (sky::Vec3 q : at) {
      // Multiplying by the sign turns both sides into one comparison. For a left code a point at x
      // -9 gives -1 × (-9 - 3) = 12 and passes, while x -5 gives 8 and fails. A 0 skips the axis
      // because it is free for that code.
      if (s.sx) {
        EXPECT_GE(s.sx * (q.x - 3), kPlacementGap) << "code " << static_cast<int>(s.code);
      }
      if (s.sz) {
        EXPECT_GE(s.sz * (q.z - 40), kPlacementGap) << "code " << static_cast<int>(s.code);
      }
    }
  }
}

TEST_F(Placer, PointOnTheBorderIsRejected) {
  lv->minX = -5;
  lv->maxX = 5;
  lv->minY = 0;
  lv->maxY = 80;
  lv->directionCode = 0;  // the placer draws nothing by itself
  auto* p = placer<DirectionalPlacer>();
  w.tick();
  // One point on each of the four borders and one just inside the corner: the comparison with the
  // bounds is strict, so x 5 is refused and x 4.99 is accepted.
  const struct {
    float x, z;
    bool placed;
  } points[] = {
      {5, 50, false}, {-5, 50, false}, {0, 80, false}, {0, 0, false}, {4.99f, 79.9f, true}};
  for (const auto& q : points) {
    // Hidden before each try, so that an active enemy afterwards can only come from this call of
    // recol and not from the previous point.
    mon->setActive(false);
    // newX and newZ hold the drawn point. Writing them by hand and calling recol runs the
    // acceptance step alone, without the random draw.
    p->newX = q.x;
    p->newZ = q.z;
    p->recol();
    EXPECT_EQ(mon->activeSelf(), q.placed) << q.x << ", " << q.z;
  }
}

TEST_F(Placer, WhileTheEnemyIsInPlayNothingIsDrawn) {
  lv->directionCode = static_cast<int32_t>(ApproachCode::Up);
  auto* p = placer<DirectionalPlacer>();
  runGame(w, 2.f);
  ASSERT_TRUE(mon->activeSelf());
  const sky::Vec3 at = mon->position();
  // The last drawn x is kept as well as the position, because a placer that went on drawing and
  // merely threw the points away would leave the enemy in place but change this value.
  const float drawn = p->newX;
  runGame(w, 2.f);
  EXPECT_EQ(mon->position(), at);
  EXPECT_EQ(p->newX, drawn);
}

// Without a stage director the context holds no bounds: nothing is placed, and the log says why.
TEST_F(Placer, StageWithoutBoundsPlacesNothing) {
  // Four zeros are how a context without bounds looks to the placers. Both kinds are tried, and
  // both still count themselves in placedEnemies.
  lv->minX = lv->maxX = lv->minY = lv->maxY = 0;
  lv->directionCode = static_cast<int32_t>(ApproachCode::Up);
  placer<DirectionalPlacer>();
  placer<FreePlacer>();
  EXPECT_TRUE(placements(300).empty());
  EXPECT_EQ(lv->placedEnemies, 2);
  EXPECT_TRUE(w.platform().log().contains("the stage has no bounds"));
}

TEST_F(Placer, FreePlacerStaysOutOfTheBoxAroundTheCraft) {
  lv->directionCode = 0;  // not read by the free placer
  placer<FreePlacer>();
  std::vector<sky::Vec3> at = placements(300);
  ASSERT_GT(at.size(), 100u);
  bool sideways = false, inDepthOnly = false;
  for (sky::Vec3 q : at) {
    // A point has to clear the craft on one axis only. At z 41 it is level with the craft and is
    // accepted if x is at least 10 away; at x 3 it is accepted if z is beyond the depth gap.
    const bool outX = std::abs(q.x - 3) >= kPlacementGap;
    const bool outZ = std::abs(q.z - 40) >= kFreePlacementDepthGap;
    EXPECT_TRUE(outX || outZ) << q.x << ", " << q.z;
    // Both kinds of point must turn up. A placer that demanded the gap on both axes at once would
    // satisfy the check above but never set these flags.
    sideways = sideways || (outX && !outZ);
    inDepthOnly = inDepthOnly || (!outX && outZ);
  }
  EXPECT_TRUE(sideways && inDepthOnly);
}

// ---------------------------------------------------------------------------------------------
// Waypoint flyers.

// A flyer with a volume and five waypoints with volumes of their own, under one group.
struct Path {
  sky::GameObject* group = nullptr;
  sky::GameObject* route = nullptr;
  sky::GameObject* flyer = nullptr;
  WaypointFlyer* mover = nullptr;
  // Entry 4 stays null when the path is built without its last waypoint.
  sky::GameObject* wp[5] = {};
};

// Builds a zigzag of five legs of 4 units each from the origin: ahead, right, ahead, left, ahead.
// At speed 8 the 20 units take about 2.5 s, which is what the run times in the flyer and rider
// tests are based on.
Path makePath(sky::World& w, bool withLast = true) {
  Path p;
  p.group = w.create("GROUP");
  p.route = w.create("ROUTE", p.group);
  const sky::Vec3 at[5] = {{0, 0, 4}, {4, 0, 4}, {4, 0, 8}, {0, 0, 8}, {0, 0, 12}};
  for (int i = 0; i < 5; ++i) {
    if (i == 4 && !withLast) break;
    p.wp[i] = w.create("WP_" + std::to_string(i), p.route);
    p.wp[i]->setPosition(at[i]);
    // Two spheres of 0.2 meet when their centres are 0.4 apart, so a waypoint may count as reached
    // slightly early. The test of the final position allows 0.5 for this.
    p.wp[i]->add<sky::SphereCollider>()->radius = 0.2f;
  }
  w.beginLoad();
  p.flyer = w.create("FLYER", p.group);
  p.flyer->add<sky::SphereCollider>()->radius = 0.2f;
  // The model is a child that turns by itself, so the heading has to be read from MODEL and not
  // from the flyer object.
  sky::GameObject* body = w.create("MODEL", p.flyer);
  p.mover = p.flyer->add<WaypointFlyer>();
  p.mover->waypointGroup = p.route;
  sky::TransformRef* t[5] = {&p.mover->waypoints[0], &p.mover->waypoints[1], &p.mover->waypoints[2],
                             &p.mover->waypoints[3], &p.mover->waypoints[4]};
  // All five slots are assigned even when the last object was not created; its slot then receives
  // null, the case in which the flyer must stay put.
  for (int i = 0; i < 5; ++i) *t[i] = p.wp[i];
  p.mover->waypointSpeeds[0] = p.mover->waypointSpeeds[1] = p.mover->waypointSpeeds[2] =
      p.mover->waypointSpeeds[3] = p.mover->waypointSpeeds[4] = 8;
  p.mover->turnModel = true;
  p.mover->turnedModel = body;
  w.endLoad();
  return p;
}

TEST(Flyer, FollowsTheWaypointsInTurnAndStopsAtTheLast) {
  sky::World w{quietConfig()};
  Path p = makePath(w);
  w.tick();
  // The flag of a slot is set while the flyer heads for that waypoint and cleared once it moves
  // on, so after the first frame slot 0 is the current one.
  EXPECT_TRUE(p.mover->waypointActive[0]);
  // Past the second waypoint it heads for the third, and its body faces the way it flies.
  runGame(w, 1.2f);
  EXPECT_FALSE(p.mover->waypointActive[0]);
  EXPECT_FALSE(p.mover->waypointActive[1]);
  EXPECT_TRUE(p.mover->waypointActive[2]);
  EXPECT_GT(glm::dot(p.flyer->findChild("MODEL")->forward(), sky::Vec3(0, 0, 1)), 0.9f);
  runGame(w, 3.f);
  EXPECT_FALSE(p.mover->waypointActive[4]);
  EXPECT_FALSE(p.mover->waypoints[4].get()) << "the last waypoint is removed";
  // Taken after arrival and compared exactly a second later, so even a slow drift past the end of
  // the route would be noticed.
  const sky::Vec3 end = p.flyer->position();
  EXPECT_NEAR(end.z, 12, 0.5);
  runGame(w, 1.f);
  EXPECT_EQ(p.flyer->position(), end) << "no waypoint left: the flyer holds";
}

TEST(Flyer, WithoutTheLastWaypointItDoesNotMove) {
  sky::World w{quietConfig()};
  Path p = makePath(w, false);
  runGame(w, 2.f);
  // Four waypoints are present and reachable, yet the empty fifth slot alone keeps the flyer at
  // its starting point.
  EXPECT_EQ(p.flyer->position(), sky::Vec3(0));
}

// The group keeps pace with the stage, and a mirrored wake-up flips its route to the other side.
TEST(Flyer, GroupKeepsPaceAndMirroredWakeFlipsTheRoute) {
  sky::World w{quietConfig()};
  w.beginLoad();
  w.create("MAIN_CTRL")->add<ScrollingRig>()->speed = 5;
  w.endLoad();
  Path p = makePath(w);
  // The group is put to sleep before the waker is wired, so that being active later proves the
  // trigger woke it.
  p.group->setActive(false);
  w.beginLoad();
  auto* pace = p.group->add<GroupCarrier>();
  pace->keepPace = true;
  pace->waypointGroup = p.route;
  // The trigger sits 50 units behind the group, clear of the flyer and its waypoints, so the
  // volumes of the route cannot set it off.
  sky::GameObject* trig = volume(w, "CTRL", "Untagged", {0, 0, -50});
  auto* ctrl = trig->add<EnemyWaker>();
  ctrl->enemy = p.group;
  ctrl->swayedLeft = true;
  w.endLoad();
  // Created on the same spot as the trigger after the load is closed, so the overlap begins during
  // the physics steps that follow and wakes the group.
  volume(w, "EP_START", "EP_START", {0, 0, -50});
  runSteps(w, 2);
  w.tick();
  ASSERT_TRUE(p.group->activeSelf());
  // The second waypoint was built at x 4, and mirroring about x 0 gives -4.
  EXPECT_NEAR(p.wp[1]->position().x, -4, 1e-4) << "mirrored about the group's centre line";
  const float z0 = p.group->position().z;
  runGame(w, 1.f);
  EXPECT_NEAR(p.group->position().z - z0, 5, 0.1);
  // In about one second at speed 8 the flyer covers roughly 8 units, which is right at the second
  // waypoint, so it may be heading for that one or already for the next.
  EXPECT_TRUE(p.mover->waypointActive[1] || p.mover->waypointActive[2]);
  // Local position is used because the group itself moves along with the stage; only the flyer's
  // place within the group tells which side it took.
  EXPECT_LT(p.flyer->localPosition().x, -1) << "the flyer follows the mirrored route";
}

TEST(Flyer, RiderAnimationStopsAtTheLastWaypoint) {
  sky::World w{quietConfig()};
  Path p = makePath(w);
  w.beginLoad();
  auto* anim = p.flyer->add<sky::Animator>();
  auto* rider = p.flyer->add<PathRider>();
  rider->animator = anim;
  // The rider is told which object ends the ride. The route takes about 2.5 s, so the animation is
  // still on after 1 s and off after 4 s.
  rider->target05 = p.wp[4];
  w.endLoad();
  runGame(w, 1.f);
  EXPECT_TRUE(anim->enabled());
  runGame(w, 3.f);
  EXPECT_FALSE(anim->enabled());
}

TEST(Crawler, BacksUpThenComesOnAndStopsWhenItsTurretIsGone) {
  sky::World w{quietConfig()};
  sky::GameObject* craft = w.create("PLAYER_PLANE");
  craft->setPosition({6, 0, 0});
  w.beginLoad();
  sky::GameObject* tank = w.create("TANK");
  auto* anim = tank->add<sky::Animator>();
  // The turret is a child of the tank, so it rides along with it, and destroying it later leaves
  // the tank in the world.
  sky::GameObject* turret = w.create("TURRET", tank);
  auto* c = w.create("CTRL")->add<Crawler>();
  c->body = tank;
  c->turret = turret;
  c->moveSpeed = 1;
  w.endLoad();
  runGame(w, 10.f);
  EXPECT_NEAR(tank->position().z, -10, 0.05);
  // The direction is measured from where the turret is now, since the tank has carried it 10 units
  // back while the craft stayed at x 6.
  EXPECT_GT(glm::dot(turret->forward(), glm::normalize(craft->position() - turret->position())),
            0.999f)
      << "the turret aims";
  runGame(w, 4.f);  // 11 s back, then 3 s forward
  EXPECT_EQ(c->moveState, 1);
  // Eleven seconds back at speed 1 reach z -11, and three seconds forward bring the tank to -8.
  EXPECT_NEAR(tank->position().z, -8, 0.05);
  w.destroy(turret);
  // This second gives the crawler time to notice the missing turret. Standing still is judged over
  // the next second by exact equality.
  runGame(w, 1.f);
  const float z = tank->position().z;
  runGame(w, 1.f);
  EXPECT_EQ(tank->position().z, z);
  EXPECT_FALSE(anim->enabled());
  // The routine has to have ended, not just be waiting, otherwise the tank could move off again
  // later.
  EXPECT_EQ(c->routineCount("Paten1"), 0);
}

// ---------------------------------------------------------------------------------------------
// Rising emplacement.

TEST(Riser, WaitsArmsSpinsAndRisesToLevel) {
  sky::World w{quietConfig()};
  w.beginLoad();
  sky::GameObject* root = w.create("RISER");
  sky::GameObject* body = w.create("BODY", root);
  // The body starts one unit below level, and level is y 0 in the space of its parent.
  body->setLocalPosition({0, -1, 0});
  sky::GameObject* hatch = w.create("HATCH", root);
  sky::GameObject* hit = w.create("HIT", root);
  hit->setActive(false);
  sky::GameObject* gun = w.create("GUN", root);
  gun->setActive(false);
  auto* r = root->add<RisingEmplacement>();
  r->spinningPart = hatch;
  r->risingBody = body;
  r->energyCarrier = hit;
  r->gun = gun;
  w.endLoad();
  // Just short of the 2 s wait, when nothing may have been switched on or moved yet.
  runGame(w, 1.9f);
  EXPECT_FALSE(hit->activeSelf());
  EXPECT_EQ(body->localPosition().y, -1);
  runGame(w, 0.3f);
  EXPECT_TRUE(hit->activeSelf() && gun->activeSelf());
  // At 2.2 s the emplacement is in its short opening phase: it can be hit, the gun is out, the
  // hatch spins and the turning toward the craft is on. By 2.9 s the spin and the turning are
  // over.
  EXPECT_TRUE(r->turnToCraft);
  EXPECT_NE(hatch->localRotation(), sky::Quat(1, 0, 0, 0));
  runGame(w, 0.7f);
  EXPECT_FALSE(r->turnToCraft);
  EXPECT_FALSE(hatch->activeSelf());
  runGame(w, 5.f);  // 0.4 units per second from −1
  EXPECT_GT(body->localPosition().y, -0.02f);
  // The rise ends at the first step past -0.02. One step of 0.02 s adds 0.4 × 0.02 = 0.008, so the
  // body comes to rest between -0.02 and -0.012 and is not snapped to 0.
  EXPECT_LT(body->localPosition().y, -0.02f + 0.4f * 0.02f + 1e-5f) << "stops at level";
  EXPECT_EQ(r->routineCount("Paten1"), 0);

  // Enabled again, it opens again (the hatch stays hidden).
  root->setActive(false);
  root->setActive(true);
  // Switching the object off and on must start the routine again exactly once; two running copies
  // would go through the opening twice.
  EXPECT_EQ(r->routineCount("Paten1"), 1);
  runGame(w, 2.1f);
  EXPECT_TRUE(r->turnToCraft);
}

// ---------------------------------------------------------------------------------------------
// Colour ramp and armour flash.

TEST(DamageColour, RampsAtTheChecksTwoSecondsApart) {
  sky::World w{quietConfig()};
  addStage(w, 0);  // energy 100 × 1.3
  Enemy e = makeEnemy(w, 100);
  w.beginLoad();
  auto* red = e.contact->add<RedderWhenHurt>();
  red->energy = e.energy;
  w.endLoad();
  runGame(w, 0.5f);
  // 100 × 1.3 = 130. Later losses are judged as shares of this remembered value, so taking it
  // before the scaling would shift both thresholds.
  EXPECT_FLOAT_EQ(red->rememberedEnergy, 130) << "remembered after the energy was scaled";
  e.energy->energy = 26;  // 20 % within the first 2 s
  runGame(w, 1.4f);
  EXPECT_EQ(e.energy->flashRed, 155) << "no check yet";
  runGame(w, 0.2f);  // the check at 2 s
  // 26 is below both 60 % and 30 % of 130, yet the first check makes just the first step. A sudden
  // heavy loss does not skip a colour.
  EXPECT_EQ(e.energy->flashRed, 188);
  EXPECT_EQ(e.energy->flashGreen, 30);
  EXPECT_EQ(e.energy->flashBlue, 0);
  runGame(w, 1.8f);
  EXPECT_EQ(e.energy->flashRed, 188);
  runGame(w, 0.2f);  // 2 s later
  // The second step needs its own check, so it appears about 4 s after the start although the
  // energy has been low all along.
  EXPECT_EQ(e.energy->flashRed, 233);
  EXPECT_EQ(e.energy->flashGreen, 11);
  // Nothing is left to watch after the deepest colour, so both routines must have ended.
  EXPECT_EQ(red->routineCount("Paten1") + red->routineCount("Paten2"), 0);
}

TEST(DamageColour, SmallLossesKeepTheColour) {
  sky::World w{quietConfig()};
  addStage(w, 0);
  Enemy e = makeEnemy(w, 100);
  w.beginLoad();
  auto* red = e.contact->add<RedderWhenHurt>();
  red->energy = e.energy;
  w.endLoad();
  runGame(w, 0.5f);
  // 60 % of 130 is 78, so 80 leaves the first step waiting through several checks.
  e.energy->energy = 80;  // above 60 %
  runGame(w, 5.f);
  EXPECT_EQ(e.energy->flashRed, 155);
  // 60 lies between 78 and 39, the 60 % and 30 % marks, so it brings on the first step and no
  // more.
  e.energy->energy = 60;  // below 60 %, above 30 %
  runGame(w, 6.f);
  EXPECT_EQ(e.energy->flashRed, 188);
  // The second routine is still alive, waiting for the energy to fall below 39.
  EXPECT_EQ(red->routineCount("Paten2"), 1);
}

TEST(Armour, PlayerShotLightsThePlatesForATenthOfASecond) {
  sky::World w{quietConfig()};
  w.beginLoad();
  sky::GameObject* armour = volume(w, "ARMOUR", "ENEMY_PLANE", {0, 0, 0});
  sky::GameObject* core = w.create("CORE", armour);
  // The renderer sits on a child of the core, not on the core itself, so the flash has to search
  // below the monster object to find it.
  auto* coreMesh = w.create("MESH", core)->add<sky::MeshRenderer>();
  sky::GameObject* plate = w.create("PLATE", armour);
  auto* plateMesh = plate->add<sky::MeshRenderer>();
  auto* a = armour->add<ArmourFlash>();
  a->monster = core;
  a->bodyPart1 = plate;
  w.endLoad();
  sky::GameObject* other = shotObject(w, "EP_MISSLE", 0);
  // The enemy missile goes first, while the plates are still dark. After a player hit the glow
  // could hide a wrong reaction to it.
  hit(w, other, armour);
  runSteps(w, 2);
  EXPECT_EQ(plateMesh->emission, (sky::Color{0, 0, 0, 1})) << "only player shots";
  sky::GameObject* shot = shotObject(w, "PP_MISSLE", 0);
  hit(w, shot, armour);
  runSteps(w, 1);
  EXPECT_EQ(a->flashMesh.get(), coreMesh);
  // The core and the plate light up in different colours from the same hit, and both have to
  // return to black afterwards.
  EXPECT_NEAR(coreMesh->emission.r, 111.f / 255.f, 1e-6);
  EXPECT_EQ(plateMesh->emission, (sky::Color{1, 44.f / 255.f, 0, 1}));
  // A little more than the tenth of a second the flash lasts.
  runGame(w, 0.12f);
  EXPECT_EQ(plateMesh->emission, (sky::Color{0, 0, 0, 1}));
  EXPECT_EQ(coreMesh->emission, (sky::Color{0, 0, 0, 1}));
}

// ---------------------------------------------------------------------------------------------
// Mini-boss made of parts.

class MiniBoss : public ::testing::Test {
 protected:
  // Two parts of 100 energy in all at stage level `level`, BOSS_ENERGE `boss` before scaling.
  void build(float level, float boss) {
    addStage(w, level);
    // Dividing by 1.3 cancels the scaling at stage level 0, so the two parts come out at 60 and 40
    // there.
    a = makeEnemy(w, 60 / 1.3f, 0, {-2, 0, 0});
    b = makeEnemy(w, 40 / 1.3f, 0, {2, 0, 0});
    w.beginLoad();
    root = w.create("BOSS");
    bob = w.create("BOB", root);
    bob->setActive(false);
    bar = w.create("BAR")->add<sky::UIImage>();
    bar->fillAmount = 0;
    unit = root->add<MiniBossEnergy>();
    unit->energy = boss;
    unit->ep1 = {a.energy, b.energy};
    unit->killBar = bar;
    unit->bob = bob;
    w.endLoad();
    // Parts of level 0 scale by 1.3; of any other level by more: set them to 60 and 40 after it.
    w.tick();
    a.energy->energy = 60;
    b.energy->energy = 40;
  }
  sky::World w{quietConfig()};
  Enemy a, b;
  sky::GameObject* root = nullptr;
  sky::GameObject* bob = nullptr;
  sky::UIImage* bar = nullptr;
  MiniBossEnergy* unit = nullptr;
};

TEST_F(MiniBoss, FallsAtTheNextCheckOnceThePartsHaveLostItsEnergy) {
  build(9, 25);  // 25 + 25 / 9 × 9 = 50
  // The boss checks about once a second, and the extra 0.05 s puts each look at the results just
  // after a check.
  runGame(w, 1.05f);
  EXPECT_FLOAT_EQ(unit->energy, 50);
  // The sum of the parts, 60 + 40, is the reference from which damage is counted.
  EXPECT_FLOAT_EQ(unit->startEnergy, 100);
  a.energy->energy = 30;
  b.energy->energy = 21;  // 49 lost
  runGame(w, 1.f);
  EXPECT_TRUE(root->activeSelf());
  // The bar shows the loss as a share of what is needed to bring the boss down, 49 of 50, not as a
  // share of the parts' 100.
  EXPECT_NEAR(bar->fillAmount, 49.f / 50.f, 1e-5);
  b.energy->energy = 20;  // 50 lost
  runGame(w, 0.5f);
  EXPECT_TRUE(root->activeSelf()) << "only at the next check";
  runGame(w, 0.55f);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_TRUE(bob->activeSelf());
  // The explosion is a child of the boss, which is switched off as it falls. It has to be detached
  // first, or it would be hidden together with its parent.
  EXPECT_EQ(bob->parent(), nullptr) << "the explosion stays where the boss fell";
  EXPECT_FLOAT_EQ(bar->fillAmount, 1);
}

// A part that dies comes back at full energy, so the damage it took no longer counts; a part that
// is destroyed counts all of its energy.
TEST_F(MiniBoss, DeadPartsForgetTheirDamageDestroyedOnesCountInFull) {
  build(0, 50);
  runGame(w, 1.05f);
  a.energy->energy = 60;  // killed and restored
  w.destroy(b.contact);   // 40 gone
  runGame(w, 1.f);
  // The first part is back at 60 and adds nothing, while the destroyed one adds its whole 40. That
  // is 10 short of the 50 needed, so the boss still stands.
  EXPECT_FLOAT_EQ(unit->damageDealt, 40);
  EXPECT_TRUE(root->activeSelf());
  // Ten more lost here and 40 from the destroyed part make exactly 50, and reaching the limit is
  // enough.
  a.energy->energy = 50;
  runGame(w, 1.f);
  EXPECT_FALSE(root->activeSelf());
}

TEST(BossArrow, SitsOnTheCraftAndPointsAtItsBoss) {
  sky::World w{quietConfig()};
  sky::GameObject* craft = w.create("PLAYER_PLANE");
  craft->setPosition({0, 0, -10});
  w.beginLoad();
  sky::GameObject* boss = w.create("BOSS");
  boss->setPosition({10, 0, 0});
  sky::GameObject* arrow = w.create("ARROW", boss);
  arrow->add<MiniBossArrow>()->speed = 20;
  w.endLoad();
  runGame(w, 1.f);
  // The arrow is a child of the boss, yet its world position has to equal the craft's, so it must
  // be placed anew as either of them moves.
  EXPECT_EQ(arrow->position(), craft->position());
  // From the craft at z -10 to the boss at x 10 the direction is (10, 0, 10).
  EXPECT_GT(glm::dot(arrow->forward(), glm::normalize(sky::Vec3(10, 0, 10))), 0.999f);
}

TEST(BossWatch, TargetsTheNearestPlayerShotInReach) {
  sky::World w{quietConfig()};
  w.beginLoad();
  auto* watch = w.create("BOSS")->add<NearestShotTracker>();
  watch->keptSpeed = 3;
  w.endLoad();
  sky::GameObject* far = w.create("FAR");
  far->setTag("PP_MISSLE");
  far->setPosition({0, 0, 20});
  runGame(w, 0.3f);
  EXPECT_FALSE(watch->target.get()) << "beyond the default range of 15";
  // The kept speed is handed over although no target has been found.
  EXPECT_EQ(watch->enemyMoveSpeed, 3);
  sky::GameObject* nearShot = w.create("NEAR");
  nearShot->setTag("PP_MISSLE");
  nearShot->setPosition({0, 0, 6});
  runGame(w, 0.15f);
  // The far shot is still 20 away and carries the same tag, so the tracker has to choose by
  // distance and not by creation order.
  EXPECT_EQ(watch->target.get(), nearShot);
  EXPECT_FLOAT_EQ(watch->distanceTotarget, 6);
}

// ---------------------------------------------------------------------------------------------
// Launcher, markers and turners.

TEST(Launcher, SendsItsDroneAtTheCraftEveryReturnTime) {
  sky::World w{quietConfig()};
  sky::GameObject* craft = w.create("PLAYER_PLANE");
  craft->setPosition({10, 0, 0});
  w.beginLoad();
  sky::GameObject* pad = w.create("LAUNCHER");
  sky::GameObject* drone = w.create("DRONE");
  drone->setActive(false);
  auto* l = pad->add<DroneLauncher>();
  l->mob = drone;
  l->interval = 2;
  w.endLoad();
  w.tick();
  // One blend of 55 × the frame time toward the craft.
  EXPECT_GT(glm::dot(pad->forward(), sky::Vec3(1, 0, 0)), 0.5f);
  EXPECT_LT(glm::dot(pad->forward(), sky::Vec3(1, 0, 0)), 0.99f);
  runGame(w, 2.05f);
  EXPECT_TRUE(drone->activeSelf());
  runGame(w, 1.f);
  // The drone left at about 2 s and has flown for roughly one second, so it is some 4 units from
  // the launcher at the origin.
  EXPECT_NEAR(glm::length(drone->position()), 4, 0.3) << "flies on at 4";
  EXPECT_GT(drone->position().x, 3.f);
  const sky::Vec3 before = pad->forward();
  craft->setPosition({0, 0, 10});
  runGame(w, 1.f);
  // The second launch comes at about 4 s and uses the same drone again, pulling it back from the
  // distance it had reached. The 0.3 allows for the short flight since then.
  EXPECT_LT(glm::length(drone->position()), 0.3f) << "sent off from the launcher again";
  // The turn is a partial blend, so the launcher is only required to point more toward the new
  // craft position than before.
  EXPECT_GT(glm::dot(pad->forward(), sky::Vec3(0, 0, 1)), glm::dot(before, sky::Vec3(0, 0, 1)));
  EXPECT_GT(glm::dot(drone->forward(), pad->forward()), 0.9999f);
}

TEST(Markers, FollowerJumpsUnderTheCraftWhenEnabledAndEveryReturnTime) {
  sky::World w{quietConfig()};
  sky::GameObject* craft = w.create("PLAYER_PLANE");
  craft->setPosition({2, 3, 5});
  w.beginLoad();
  sky::GameObject* mark = w.create("MARK");
  mark->add<CraftMarker>()->interval = 1;
  w.endLoad();
  // No frame has run yet, so this jump comes from being enabled and not from the timer. The height
  // is set to 0 instead of the craft's 3.
  EXPECT_EQ(mark->position(), sky::Vec3(2, 0, 5));
  craft->setPosition({-1, 3, 9});
  runGame(w, 0.5f);
  EXPECT_EQ(mark->position(), sky::Vec3(2, 0, 5));
  runGame(w, 0.6f);
  EXPECT_EQ(mark->position(), sky::Vec3(-1, 0, 9));
}

TEST(Markers, StrikeMarkerJumpsOntoTheCraftAndDriftsBriefly) {
  sky::World w{quietConfig()};
  sky::GameObject* craft = w.create("PLAYER_PLANE");
  craft->setPosition({0, 0, 10});
  w.beginLoad();
  sky::GameObject* mark = w.create("MARK");
  auto* box = mark->add<sky::BoxCollider>();
  auto* m = mark->add<StrikeMarker>();
  m->jumpInterval = 1;
  m->box = box;
  w.endLoad();
  runGame(w, 1.05f);
  EXPECT_TRUE(m->drifting);
  // The marker jumped onto the craft a moment ago and is already drifting, hence the tolerance.
  EXPECT_NEAR(mark->position().z, 10, 0.2);
  // At about 1.85 s the drift is over and the jump due at 2 s has not come, which leaves a short
  // window in which the marker must stand still.
  runGame(w, 0.8f);
  EXPECT_FALSE(m->drifting);
  const sky::Vec3 rest = mark->position();
  runGame(w, 0.1f);
  EXPECT_EQ(mark->position(), rest);
  // The growing box, started by name.
  EXPECT_TRUE(sky::startRoutineByName(*m, "Paten1"));
  // A name the marker does not know is reported with false and starts nothing.
  EXPECT_FALSE(sky::startRoutineByName(*m, "Paten9"));
  // The starting size is applied at once when the routine starts, before another frame runs. It
  // returns to the same size after the full 22 by 44 has been reached.
  EXPECT_EQ(box->size, sky::Vec3(1, 4, 1));
  runGame(w, 1.05f);
  EXPECT_EQ(box->size, sky::Vec3(22, 4, 44));
  runGame(w, 0.2f);
  EXPECT_EQ(box->size, sky::Vec3(1, 4, 1));
}

TEST(Markers, GuidedMissileHaltsOnTouchingAnEnemyItIsAfter) {
  sky::World w{quietConfig()};
  w.beginLoad();
  // The missile's own flight is switched off: only the halt is watched.
  auto* g = w.create("MISSILE")->add<GuidedMissile>();
  g->setEnabled(false);
  g->enemyMoveSpeed = 9;
  sky::GameObject* nose = volume(w, "NOSE", "Untagged", {0, 0, 0}, sky::Vec3(0.5f));
  nose->add<GuidedMissileHalt>()->missile = g;
  w.endLoad();
  sky::GameObject* enemy = volume(w, "EP", "ENEMY_PLANE", {0, 0, 0.2f});
  runSteps(w, 2);
  EXPECT_EQ(g->enemyMoveSpeed, 9) << "no target: flies on";
  // The enemy is moved away and one step is run so that the contact ends. Bringing it back then
  // counts as a new touch, this time with the target set.
  enemy->setPosition({0, 0, 40});
  runSteps(w, 1);
  g->target = enemy;
  enemy->setPosition({0, 0, 0.2f});
  runSteps(w, 1);
  EXPECT_EQ(g->enemyMoveSpeed, 0);
}

// Turners: each turns toward the craft by its own factor, or faces straight down.
TEST(Turners, TurnTowardTheCraftOrFaceDown) {
  sky::World w{quietConfig()};
  sky::GameObject* craft = w.create("PLAYER_PLANE");
  craft->setPosition({10, 0, 0});
  w.beginLoad();
  sky::GameObject* a = w.create("Z_ROTATE");
  a->add<TurnToCraft>()->turnFactor = 4;
  sky::GameObject* b = w.create("EP_LOOKAT");
  b->add<FaceCraft>()->speed = 0.5f;
  // A child of the craft, so the craft's rotation would carry it along if it did not set its own
  // direction.
  sky::GameObject* c = w.create("Z_FORNT", craft);
  c->add<FaceDown>();
  w.endLoad();
  // Compared early, while both are still turning; given enough time the slow one would also face
  // the craft and the factors could not be told apart.
  runGame(w, 0.2f);
  const float fastA = glm::dot(a->forward(), sky::Vec3(1, 0, 0));
  const float slowB = glm::dot(b->forward(), sky::Vec3(1, 0, 0));
  EXPECT_GT(fastA, slowB);
  runGame(w, 3.f);
  EXPECT_GT(glm::dot(a->forward(), sky::Vec3(1, 0, 0)), 0.999f);
  // Turning the craft by 70 degrees disturbs the child, and after one frame it must face down
  // again in world space.
  craft->setEulerAngles({0, 70, 0});
  w.tick();
  EXPECT_GT(glm::dot(c->forward(), sky::Vec3(0, -1, 0)), 0.999f);
}

}  // namespace
