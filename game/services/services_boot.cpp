/*
 * Spawns the managers' template at the origin; finding either manager already present is enough to
 * leave the world as it is.
 */
#include "game/services/services_boot.h"

#include "engine/core/world.h"
#include "game/services/ad_manager.h"
#include "game/services/game_manager.h"

void bootServiceManagers(sky::World& world) {
  if (GameManager::instance(world) || AdManager::instance(world)) return;
  if (sky::Template* t = world.findTemplate(kServiceManagersTemplate))
    world.spawn(*t, sky::Vec3(0), sky::Quat(1, 0, 0, 0));
}
