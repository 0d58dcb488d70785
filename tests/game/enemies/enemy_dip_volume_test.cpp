// The stage volume that dips enemies below the course while they cross it and removes the enemy
// shots that enter it.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/enemies/enemy_dip_volume.h"

// Three movers that differ in tag but share the same size and path show that the volume picks its
// targets by tag: they begin outside it, are placed inside together, and then the enemy alone is
// taken out on the far side.
TEST(EnemyDipVolume, EnemiesSinkWhileInsideAndShotsAreRemoved) {
  sky::World w;
  w.platform().log().setEcho(false);
  sky::GameObject* volume = w.create("STAGE_9");
  // With 40 units of height around 0, an enemy lowered to -11 is still inside, so the dip itself
  // does not count as leaving.
  volume->add<sky::BoxCollider>()->size = {10, 40, 4};
  volume->add<EnemyDipVolume>();
  auto mover = [&](const char* name, const char* tag) {
    sky::GameObject* o = w.create(name);
    o->setTag(tag);
    o->setPosition({0, 0, -6});
    o->add<sky::BoxCollider>()->size = {1, 1, 1};
    return o;
  };
  sky::GameObject* enemy = mover("EP", "ENEMY_PLANE");
  sky::GameObject* shot = mover("SHOT", "EP_MISSLE");
  sky::GameObject* coin = mover("COIN", "COIN");
  w.tick();
  for (sky::GameObject* o : {enemy, shot, coin}) o->setPosition({0, 0, 0});
  w.runSeconds(0.05f);
  EXPECT_FLOAT_EQ(enemy->position().y, -11.f);
  EXPECT_FALSE(shot && w.find("SHOT")) << "the shot is removed";
  EXPECT_FLOAT_EQ(coin->position().y, 0.f);
  // The height stays at -11 because leaving adds the 11 back: -11 + 11 = 0.
  enemy->setPosition({0, -11, 8});
  w.runSeconds(0.05f);
  EXPECT_FLOAT_EQ(enemy->position().y, 0.f) << "back up on leaving";
}
