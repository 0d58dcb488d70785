/*
 * Finds what lies under the pointer by a physics ray and switches referenced objects.
 */
#include "game/lobby/lobby_touch.h"

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/physics/physics.h"

sky::GameObject* objectUnderPointer(sky::World& world, float maxDistance) {
  sky::Camera* cam = world.mainCamera();
  if (!cam) return nullptr;
  sky::Vec3 origin, dir;
  cam->screenRay(world.input().pointerPosition(), origin, dir);
  sky::RayHit hit;
  // A miss has to return here, since the hit record describes an object only after a successful
  // cast.
  if (!world.physics().raycast(origin, dir, maxDistance, hit)) return nullptr;
  return hit.object;
}

void setObjectActive(const sky::ObjRef& object, bool on) {
  if (sky::GameObject* o = object.get()) o->setActive(on);
}
