/*
 * Generates the shared scene as plain data and can mirror it into engine objects. A seeded
 * generator fills the enemy and shot lists, and advancing the scene moves and wraps those bodies
 * without touching a world. Building objects creates one per body in list order, and placing later
 * copies positions across by index, so the lists must keep their order.
 */
#include "support/shooter_scene.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace skybench {

// Shifts by one field width at most: with half = 15, 15.5 becomes -14.5, while exactly 15 stays. A
// step longer than the field could still end outside it.
static float wrap(float v, float half) {
  if (v > half) return v - 2 * half;
  if (v < -half) return v + 2 * half;
  return v;
}

void ShooterScene::advance(float dt) {
  // Goes through pointers so that the bodies in the scene itself move, not copies.
  for (std::vector<Body>* list : {&enemies, &shots})
    for (Body& b : *list) {
      b.pos += b.vel * dt;
      b.pos.x = wrap(b.pos.x, fieldHalf.x);
      b.pos.y = wrap(b.pos.y, fieldHalf.y);
    }
}

// Everything draws from one generator, so adding, removing or reordering a draw changes all the
// bodies that follow.
ShooterScene makeShooterScene(int enemies, int shots, uint64_t seed) {
  sky::Random r(seed);
  ShooterScene s;
  auto place = [&] {
    return sky::Vec2(r.range(-s.fieldHalf.x, s.fieldHalf.x),
                     r.range(-s.fieldHalf.y, s.fieldHalf.y));
  };
  for (int i = 0; i < enemies; ++i) {
    float size = r.range(0.6f, 1.0f);
    s.enemies.push_back({place(), {r.range(-2.f, 2.f), r.range(-3.f, 0.5f)}, {size, size * 0.8f}});
  }
  for (int i = 0; i < shots; ++i) {
    // Most shots are the player's, flying up fast; the rest are enemy shots, slower, downward.
    bool player = r.range(0, 4) != 0;
    sky::Vec2 vel = player ? sky::Vec2(r.range(-3.f, 3.f), r.range(30.f, 40.f))
                           : sky::Vec2(r.range(-6.f, 6.f), r.range(-12.f, -6.f));
    s.shots.push_back({place(), vel, {0.1f, 0.3f}});
  }
  return s;
}

void SceneObjects::place(const ShooterScene& scene) const {
  // Bounded by the object lists, so the scene needs at least as many bodies of each kind.
  for (size_t i = 0; i < enemies.size(); ++i)
    enemies[i]->setPosition({scene.enemies[i].pos.x, scene.enemies[i].pos.y, 0});
  for (size_t i = 0; i < shots.size(); ++i)
    shots[i]->setPosition({scene.shots[i].pos.x, scene.shots[i].pos.y, 0});
}

SceneObjects buildObjects(sky::World& w, const ShooterScene& scene) {
  SceneObjects out;
  w.physics().setLayersCollide(kEnemyLayer, kEnemyLayer, false);
  w.physics().setLayersCollide(kShotLayer, kShotLayer, false);
  auto make = [&](const Body& b, const char* name, const char* tag, int layer) {
    sky::GameObject* o = w.create(name);
    o->setTag(tag);
    o->setLayer(layer);
    o->setPosition({b.pos.x, b.pos.y, 0});
    // Bodies hold half extents and the collider takes full ones: a 0.1 by 0.3 shot becomes 0.2 by
    // 0.6, one unit deep.
    o->add<sky::BoxCollider>()->size = sky::Vec3(b.half.x * 2, b.half.y * 2, 1);
    return o;
  };
  for (const Body& b : scene.enemies)
    out.enemies.push_back(make(b, "EP", "ENEMY_PLANE", kEnemyLayer));
  for (const Body& b : scene.shots)
    out.shots.push_back(make(b, "PP_MISSLE", "PP_MISSLE", kShotLayer));
  return out;
}

}  // namespace skybench
