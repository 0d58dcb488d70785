#include "frontend/shake_damper.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/display/display.h"

namespace sky::gfx {

ShakeDamper::ShakeDamper(World& world, float shown) {
  shown = std::clamp(shown, 0.f, 1.f);
  if (shown >= 1.f) return;
  Camera* cam = world.mainCamera();
  if (!cam) return;
  GameObject* camera = &cam->object();
  GameObject* holder = camera->parent();
  // Only the stage camera rig has a rest at its holder's origin; other cameras are placed.
  if (!holder || holder->name() != kShakeHolder) return;
  for (GameObject* o : {holder, camera}) {
    held_[count_++] = {o, o->localPosition()};
    o->setLocalPosition(o->localPosition() * shown);
  }
}

ShakeDamper::~ShakeDamper() {
  // The camera first, then its holder: the same values, so the world's transforms are as before.
  while (count_ > 0) {
    const Held& h = held_[--count_];
    h.object->setLocalPosition(h.local);
  }
}

}  // namespace sky::gfx
