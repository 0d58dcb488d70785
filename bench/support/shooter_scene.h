// The seeded scene the engine benchmarks share: enemy boxes drifting slowly and small shots
// flying fast through them, inside a portrait field that wraps at its edges.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace sky {
class World;
class GameObject;
class Template;
}  // namespace sky

namespace skybench {

/// One axis-aligned box: centre, velocity per game second, half extents.
struct Body {
  sky::Vec2 pos, vel, half;
};

/// Enemies and shots as plain data, moved the same way by every variant of a benchmark.
struct ShooterScene {
  std::vector<Body> enemies;
  std::vector<Body> shots;
  sky::Vec2 fieldHalf{15, 30};
  /// Moves every body by `dt` seconds and wraps it back into the field.
  void advance(float dt);
};

/// The same seed and counts always give the same scene.
ShooterScene makeShooterScene(int enemies, int shots, uint64_t seed = 7);

/// Layers of the engine objects built from a scene (shots do not touch shots, nor enemies enemies).
inline constexpr int kEnemyLayer = 8;
inline constexpr int kShotLayer = 9;

/// Objects built in a world from a scene: enemies[i] and shots[i] follow the scene's bodies.
struct SceneObjects {
  std::vector<sky::GameObject*> enemies;
  std::vector<sky::GameObject*> shots;
  /// Copies the scene's positions onto the objects.
  void place(const ShooterScene& scene) const;
};

/// Builds one object with a box volume per body (enemies "EP", shots "PP_MISSLE") and sets the
/// layer rules. Components can be added to the objects afterwards.
SceneObjects buildObjects(sky::World& w, const ShooterScene& scene);

}  // namespace skybench
