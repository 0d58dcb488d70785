// Weapon parts: the on/off loop, the front-facing part and the hard-mode damage factor.
#include <gtest/gtest.h>

#include "game/player/face_ahead.h"
#include "game/player/special_craft_damage.h"
#include "game/player/weapon_parts_blink.h"
#include "tests/support/pickups_fixture.h"

using namespace pickuptest;

// With 0.3 s on and 0.2 s off, the parts switch at 0.3, 0.5, 0.8 and 1.0 s. Each check lies 0.1 s
// or more from a switch, so a tick of rounding cannot change the result.
TEST(Pp05Hide, PartsOnForCountThenOffForCount2InALoop) {
  Stage s;
  WeaponPartsBlink* h = s.w().create("PP_05")->add<WeaponPartsBlink>();
  h->onTime = 0.3f;
  h->offTime = 0.2f;
  sky::GameObject* parts[3];
  for (int i = 0; i < 3; ++i) {
    parts[i] = s.w().create("WP" + std::to_string(i + 1));
    // They start switched off, so the first check proves that the loop switches them on.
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
  part->add<FaceAhead>();
  s.w().tick();
  // Turning the parent after the first tick shows that the heading is renewed, not just set once.
  craft->rotate({0, 15, 0});
  s.w().tick();
  const sky::Quat q = part->rotation();
  // A quaternion and its negative are the same rotation, so no rotation means w is 1 or -1.
  EXPECT_NEAR(std::fabs(q.w), 1.f, 1e-5f);
}

TEST(Pp99Manager, TriplesTheGunBaseDamageInHardModeOnly) {
  for (int difficulty : {0, 1}) {
    SCOPED_TRACE(difficulty);
    // A new stage for each difficulty keeps a tripled damage out of the next case.
    Stage s;
    s.profile().difficulty = difficulty;
    RingGun* gun = s.w().create("GUN")->add<RingGun>();
    gun->shotDamage = 10;
    gun->shotInterval = 100;
    SpecialCraftDamage* m = s.w().create("PP99_MANAGER")->add<SpecialCraftDamage>();
    m->gun = gun;
    s.w().tick();
    EXPECT_FLOAT_EQ(gun->shotDamage, difficulty ? 30.f : 10.f);
  }
}
