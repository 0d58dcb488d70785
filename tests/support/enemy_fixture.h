// Shared pieces of the enemy tests: the stage context, tagged contact volumes, a stand-in player
// shot, a small enemy built the way stage scenes build them, and game-time stepping.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/physics/collider.h"
#include "game/core/stage_context.h"
#include "game/enemies/enemy_energy.h"
#include "game/enemies/homing_mover.h"

namespace enemytest {

/// A world whose log does not echo.
sky::WorldConfig quietConfig(uint64_t seed = 1);

/// Creates the stage context with all three stage levels set to `level`.
StageContext* addStage(sky::World& w, float level);

/// Runs the whole number of frames nearest to `seconds` (at time scale 1).
void runGame(sky::World& w, float seconds);
/// Runs frames until `n` more physics steps have run.
void runSteps(sky::World& w, int n);

/// An active object with a box volume of `size` and tag `tag` at `pos`.
sky::GameObject* volume(sky::World& w, const std::string& name, const std::string& tag,
                        sky::Vec3 pos, sky::Vec3 size = sky::Vec3(1));

/// Player-shot stand-in: lowers a touched enemy's EP_ENEGY by DAMAGE and leaves (deactivates),
/// as the real shots do when they return to their ring.
class TestShot : public sky::Component {
  SKY_COMPONENT(TestShot, "TestShot")
 public:
  float damage = 0;
  void fields(sky::FieldVisitor& v) override { v.field("DAMAGE", damage); }
  void onContactEnter(sky::GameObject& other) override;
};

/// A shot object tagged `tag` (inactive until `hit` places it on a target).
sky::GameObject* shotObject(sky::World& w, const std::string& tag, float damage);
/// Places `shot` on `target` and activates it; the contact happens at the next physics step.
void hit(sky::World& w, sky::GameObject* shot, sky::GameObject* target);

/// An enemy as stage scenes build it: body "EP" (monster) with a mesh, a sprite, a homing mover,
/// an inactive explosion and coin, and the contact object "EP_HIT" carrying EP_ENERGY.
struct Enemy {
  sky::GameObject* body = nullptr;
  sky::GameObject* contact = nullptr;
  EnemyEnergy* energy = nullptr;
  HomingMover* mover = nullptr;
  sky::MeshRenderer* mesh = nullptr;
  sky::SpriteRenderer* sprite = nullptr;
  sky::GameObject* bob = nullptr;
  sky::GameObject* coin = nullptr;
};

/// Builds an enemy with base energy and damage at `pos`. With `wire` false the references
/// monster, MOB1 and OR_LOOKAT3 are left unset.
Enemy makeEnemy(sky::World& w, float baseEnergy, float baseDamage = 0, sky::Vec3 pos = {0, 0, 0},
                bool wire = true);

/// A template `name` whose copies count their creations in `spawnCount(name)`.
sky::Template* countingTemplate(sky::World& w, const std::string& name);
int spawnCount(const std::string& name);
void resetSpawnCounts();

}  // namespace enemytest
