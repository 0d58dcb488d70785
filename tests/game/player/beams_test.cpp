// Beams: the ray beam, the beam width and damage factor, the curved beam's points and curve.
#include <gtest/gtest.h>

#include "game/core/scrolling_rig.h"
#include "game/player/beam_points.h"
#include "game/player/beam_width.h"
#include "game/player/curved_beam.h"
#include "game/player/straight_beam.h"
#include "tests/support/pickups_fixture.h"

using namespace pickuptest;

// The wall is centred on z = 10 and its near face lies at 9.5. From the beam's origin at z = 1 the
// distance to that face is 8.5, which becomes the scale's z. The marker takes the world position
// of the hit instead, hence 9.5, and the x scale must stay at 1.
TEST(Raser, StretchesToTheHitAndFallsBackToTheOriginWithoutOne) {
  Stage s;
  sky::GameObject* wall = addVolume(s.w(), "WALL", "ENEMY_PLANE", {0, 0, 10});
  wall->setLayer(8);
  sky::GameObject* beam = s.w().create("RASER");
  beam->setPosition({0, 0, 1});
  StraightBeam* r = beam->add<StraightBeam>();
  sky::GameObject* scale = s.w().create("SCALE", beam);
  // The marker has no parent, unlike the scale object, so its position does not move with the
  // beam.
  sky::GameObject* end = s.w().create("RESULT");
  r->stretched = scale;
  r->hitMarker = end;
  r->layerMask = 1 << 8;
  s.w().tick();
  EXPECT_NEAR(scale->localScale().z, 8.5f, 1e-4f);
  EXPECT_NEAR(end->position().z, 9.5f, 1e-4f);
  EXPECT_FLOAT_EQ(scale->localScale().x, 1.f);

  // The mask is changed between two ticks, so this also checks that the ray is cast anew and the
  // earlier hit is not kept. Without a hit the marker goes to the world origin, not to the beam's
  // own place at z = 1.
  r->layerMask = 1 << 3;  // the wall is not on the beam's layers
  s.w().tick();
  EXPECT_FLOAT_EQ(scale->localScale().z, 0.f);
  EXPECT_EQ(end->position(), sky::Vec3(0));
}

// Damage of 4 times the factor 2.5 gives 10 for the two shots that are linked. The middle shot
// exists but is not linked, so it keeps 4, which shows that an empty slot does not stop the loop
// before the third.
TEST(LineScale, MultipliesTheShotsAndSetsTheWidthKeys) {
  Stage s;
  GunShot* shots[3];
  for (auto& shot : shots) {
    shot = s.w().create("SHOT")->add<GunShot>();
    shot->damage = 4;
  }
  sky::LineRenderer* line = s.w().create("LINE")->add<sky::LineRenderer>();
  BeamWidth* ls = s.w().create("LINE_SCALE")->add<BeamWidth>();
  ls->line = &line->object();
  ls->damageFactor = 2.5f;
  ls->shots[0] = shots[0];
  ls->shots[2] = shots[2];  // wp2 left empty: skipped
  ls->firstKeyPosition = 0.f;
  ls->firstKeyWidth = 2.f;
  ls->secondKeyPosition = 1.f;
  ls->secondKeyWidth = 0.5f;
  s.w().tick();
  EXPECT_FLOAT_EQ(shots[0]->damage, 10.f);
  EXPECT_FLOAT_EQ(shots[1]->damage, 4.f);
  EXPECT_FLOAT_EQ(shots[2]->damage, 10.f);
  EXPECT_FLOAT_EQ(line->widthAt(0.f), 2.f);
  EXPECT_FLOAT_EQ(line->widthAt(1.f), 0.5f);
  // Halfway between the keys the width is the mean of 2 and 0.5, so the curve is linear there.
  EXPECT_NEAR(line->widthAt(0.5f), 1.25f, 1e-4f);
}

// Eleven samples lie 0.1 apart, so index 2 is the key at 0.2, index 8 the key at 0.8 and index 5
// the middle, where 1 and 3 average to 2. Before the first key and after the last one the width
// holds the key's value.
TEST(WidthCurve, FlatOutsideTheKeysAndOrderFree) {
  std::vector<float> a, b;
  sampleWidthCurve(0.2f, 1.f, 0.8f, 3.f, 11, a);
  sampleWidthCurve(0.8f, 3.f, 0.2f, 1.f, 11, b);
  // The vectors are compared exactly, so swapped keys must lead to the same arithmetic and not
  // just to close values.
  EXPECT_EQ(a, b);
  EXPECT_FLOAT_EQ(a.front(), 1.f);
  EXPECT_FLOAT_EQ(a[2], 1.f);
  EXPECT_FLOAT_EQ(a[8], 3.f);
  EXPECT_FLOAT_EQ(a.back(), 3.f);
  EXPECT_FLOAT_EQ(a[5], 2.f);
}

TEST(LineRender, ThirteenPointBezierFromTheCraftOverTheControlPoint) {
  Stage s;
  sky::GameObject* body = s.w().create("PLAYER_PLANE");
  body->setPosition({2, 0, 4});
  sky::GameObject* p1 = s.w().create("P1");
  sky::GameObject* p2 = s.w().create("P2");
  sky::GameObject* p3 = s.w().create("P3");
  p2->setPosition({2, 0, 9});
  p3->setPosition({-4, 3, 20});
  sky::LineRenderer* line = s.w().create("BEAM")->add<sky::LineRenderer>();
  CurvedBeam* r = line->object().add<CurvedBeam>();
  r->startPoint = p1;
  r->controlPoint = p2;
  r->endPoint = p3;
  r->linerenderer = line;
  s.w().tick();
  // The start point is lifted 0.1 above the body in y; p1 itself was left where it was created, so
  // the component must move it before it builds the curve.
  const sky::Vec3 a{2, 0.1f, 4}, b = p2->position(), c = p3->position();
  EXPECT_EQ(p1->position(), a) << "the start point sits on the craft body";
  ASSERT_EQ(line->positionCount(), 13);
  EXPECT_EQ(line->positions.front(), a);
  // Thirteen points make twelve segments, so t is i / 12. Point 6 has t = 0.5 and weights 0.25,
  // 0.5 and 0.25, which gives (0.5, 0.775, 10.5); point 12 must land on the end point.
  for (int i : {3, 6, 12}) {
    const float t = static_cast<float>(i) / 12.f;
    const sky::Vec3 want = (1 - t) * (1 - t) * a + 2 * t * (1 - t) * b + t * t * c;
    EXPECT_NEAR(glm::length(line->positions[i] - want), 0.f, 1e-4f) << "point " << i;
  }
}

TEST(LineRender, UnusableVertexCountDrawsNothingAndSaysSo) {
  std::vector<sky::Vec3> pts;
  // The count is the number of segments: 4 gives t = 0, 0.25, 0.5, 0.75 and 1, so five points.
  EXPECT_TRUE(buildBezier({0, 0, 0}, {0, 0, 1}, {0, 0, 2}, 4, pts));
  EXPECT_EQ(pts.size(), 5u);
  // The same vector is passed again after a good call. A refused count must leave it within
  // kMaxPoints, so the huge value may not allocate first and fail later.
  for (float bad : {0.f, -3.f, 1e9f}) {
    EXPECT_FALSE(buildBezier({0, 0, 0}, {0, 0, 1}, {0, 0, 2}, bad, pts)) << bad;
    EXPECT_LE(pts.size(), static_cast<size_t>(CurvedBeam::kMaxPoints));
  }

  Stage s;
  sky::LineRenderer* line = s.w().create("BEAM")->add<sky::LineRenderer>();
  CurvedBeam* r = line->object().add<CurvedBeam>();
  r->startPoint = s.w().create("P1");
  r->controlPoint = s.w().create("P2");
  r->endPoint = s.w().create("P3");
  r->linerenderer = line;
  r->vertexCount = 0;
  s.w().run(3);
  EXPECT_EQ(line->positionCount(), 0);
  EXPECT_TRUE(s.w().platform().log().contains("LINE_RENDER: vertexCount"));
}

TEST(LinePoint, EndPointScrollsAndTrailsTheCraftAtFourTimesTheGap) {
  Stage s;
  sky::GameObject* rigObj = s.w().create("MAIN_CTRL");
  ScrollingRig* rig = rigObj->add<ScrollingRig>();
  rig->speed = 9;
  sky::GameObject* body = s.w().create("PLAYER_PLANE");
  body->setPosition({2, 0, 0});
  // Under the body at x = 2 the holder's world position is (7, 5, 5). Detaching must therefore
  // also move it to the origin, after which the local positions of its children can be read as
  // world positions.
  sky::GameObject* holder = s.w().create("LINE_POINT", body);  // detached at start
  holder->setLocalPosition({5, 5, 5});
  BeamPoints* lp = holder->add<BeamPoints>();
  sky::GameObject* p1 = s.w().create("P1", holder);
  sky::GameObject* p2 = s.w().create("P2", holder);
  sky::GameObject* p3 = s.w().create("P3", holder);
  lp->startPoint = p1;
  lp->controlPoint = p2;
  lp->endPoint = p3;
  s.w().tick();
  EXPECT_EQ(holder->parent(), nullptr);
  EXPECT_EQ(holder->position(), sky::Vec3(0));
  EXPECT_EQ(lp->target01.get(), body);
  EXPECT_EQ(lp->rig.get(), rig);

  // The start point is at x = 2 and the end point at x = 0, so the gap is 2 and the sideways speed
  // 8. The height difference of 3 is left out of the gap.
  p1->setPosition({2, 0, 0});
  p3->setLocalPosition({0, 3, 0});
  s.w().tick();
  const float dt = s.w().time().deltaTime;
  EXPECT_FLOAT_EQ(lp->speed, 2.f);
  EXPECT_FLOAT_EQ(lp->endSideSpeed, 8.f);
  // The end point moves along z by the rig's speed and along x by the sideways speed, each times
  // the tick's deltaTime.
  EXPECT_NEAR(p3->localPosition().z, rig->speed * dt, 1e-5f);
  EXPECT_NEAR(p3->localPosition().x, 8.f * dt, 1e-5f);
  // The control point is placed 5 units ahead of the craft on z, whatever the end point does.
  EXPECT_EQ(p2->position(), body->position() + sky::Vec3(0, 0, 5));

  p1->setPosition(p3->position());  // no gap: the speed keeps its value
  s.w().tick();
  EXPECT_FLOAT_EQ(lp->endSideSpeed, 8.f);
}
