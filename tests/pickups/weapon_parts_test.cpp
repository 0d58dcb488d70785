// Weapon parts: the on/off loop, the front-facing part and the hard-mode damage factor.
#include <gtest/gtest.h>

#include "game/player/pp02_front.h"
#include "game/player/pp99_manager.h"
#include "game/player/pp_05_hide.h"
#include "tests/pickups/pickups_fixture.h"

using namespace pickuptest;

// The loop lasts 0.3 + 0.2 = 0.5 s: on from 0 to 0.3, off to 0.5, on to 0.8, off to 1.0, then on
// again. Each check time lies at least 0.1 s from a switch, so a frame of rounding does not
// matter.
TEST(Pp05Hide, PartsOnForCountThenOffForCount2InALoop) {
  Stage s;
  PP_05_HIDE* h = s.w().create("PP_05")->add<PP_05_HIDE>();
  h->DESTROY_COUNT = 0.3f;
  h->DESTROY_COUNT2 = 0.2f;
  sky::GameObject* parts[3];
  for (int i = 0; i < 3; ++i) {
    parts[i] = s.w().create("WP" + std::to_string(i + 1));
    // Starting inactive makes the check at 0.1 s prove that the component itself turns the parts
    // on.
    parts[i]->setActive(false);
  }
  h->parts[0] = parts[0];
  h->parts[1] = parts[1];
  h->parts[2] = parts[2];
  struct Check {
    float at;
    bool on;
  };
  float now = 0;
  for (const Check c : {Check{0.1f, true}, Check{0.4f, false}, Check{0.6f, true},
                        Check{0.9f, false}, Check{1.1f, true}}) {
    runGameSeconds(s.w(), c.at - now);
    now = c.at;
    for (sky::GameObject* p : parts) EXPECT_EQ(p->activeSelf(), c.on) << "at " << c.at;
  }
  EXPECT_EQ(h->routineCount("Paten1"), 1) << "one loop, not a growing number of copies";
}

TEST(Pp02Front, FacesStraightAheadUnderATurningParent) {
  Stage s;
  sky::GameObject* craft = s.w().create("CRAFT");
  craft->setEulerAngles({0, 30, 20});
  sky::GameObject* part = s.w().create("FRONT", craft);
  part->add<pp02_front>();
  s.w().tick();
  // Turning the parent after the first tick shows that the part is straightened again later, not
  // just once at the start.
  craft->rotate({0, 15, 0});
  s.w().tick();
  const sky::Quat q = part->rotation();
  // A quaternion and its negative are the same rotation, so no rotation means w is 1 or -1.
  EXPECT_NEAR(std::fabs(q.w), 1.f, 1e-5f);
}

TEST(Pp99Manager, TriplesTheGunBaseDamageInHardModeOnly) {
  for (int difficulty : {0, 1}) {
    SCOPED_TRACE(difficulty);
    Stage s;
    s.profile().Stage_difficulty = difficulty;
    PP_MISSLE_0* gun = s.w().create("GUN")->add<PP_MISSLE_0>();
    gun->missle_DAMAGE = 10;
    gun->Shotinterval = 100;
    PP99_MANAGER* m = s.w().create("PP99_MANAGER")->add<PP99_MANAGER>();
    m->P_M_0 = gun;
    s.w().tick();
    EXPECT_FLOAT_EQ(gun->missle_DAMAGE, difficulty ? 30.f : 10.f);
  }
}
