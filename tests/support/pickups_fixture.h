// Shared helpers of the pickup and special-shot tests: a stage world with the profile and the stage
// context, the craft body with its model, and enemies with their energy.
#pragma once

#include <memory>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/data_manager.h"
#include "game/core/stage_context.h"
#include "game/enemies/enemy_energy.h"
#include "game/player/craft_energy.h"

namespace pickuptest {

/// A world with "DataManager" and "EP_LV_MANAGER" (log echo off).
struct Stage {
  Stage();
  std::unique_ptr<sky::World> world;
  DataManager* data = nullptr;
  StageContext* context = nullptr;
  sky::World& w() { return *world; }
  PlayerData& profile() { return data->nowPlayer; }
};

/// The craft body "PLAYER_PLANE" at `at` with the model "PLAYER_PLANE_0(Clone)" (tagged "Player",
/// a box volume and PP_ENERGY) as its child. Returns the model's PP_ENERGY.
CraftEnergy* addCraft(sky::World& w, sky::Vec3 at = {0, 0, 0});

/// An enemy tagged "ENEMY_PLANE" with a unit box volume; its EP_ENERGY's body is itself, its coin
/// a child group holding a COIN of value 10.
EnemyEnergy* addEnemy(sky::World& w, sky::Vec3 at, float baseEnergy = 10);

/// An object with a box volume of `size` and tag `tag`.
sky::GameObject* addVolume(sky::World& w, const char* name, const char* tag, sky::Vec3 at,
                           sky::Vec3 size = {1, 1, 1});

/// Runs frames until `seconds` of game time have passed.
void runGameSeconds(sky::World& w, float seconds);

}  // namespace pickuptest
