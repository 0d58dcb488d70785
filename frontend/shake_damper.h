// Less camera shake: the drawn view is held toward the camera's rest position while a frame is
// built. The game's shakes move the stage camera inside its rig (the camera "Main Camera" and its
// holder "CM", both at the rig's origin when still); the steering reads the finger through that
// camera, so the shake itself is left whole in the simulation and only the picture is steadied.
#pragma once

#include "engine/core/math.h"

namespace sky {
class World;
class GameObject;
}  // namespace sky

namespace sky::gfx {

/// For the life of the object, moves the shake holders of the world's main camera to `shown`
/// times their offset from rest (1: as they are; 0: at rest), and puts them back exactly as they
/// were when it ends. Objects carried by the camera (panels, talk bubbles) move with it.
class ShakeDamper {
 public:
  ShakeDamper(World& world, float shown);
  ~ShakeDamper();
  ShakeDamper(const ShakeDamper&) = delete;
  ShakeDamper& operator=(const ShakeDamper&) = delete;

  /// Name of the holder that carries the stage camera and takes the hit shake.
  static constexpr const char* kShakeHolder = "CM";

 private:
  struct Held {
    GameObject* object = nullptr;
    Vec3 local{0};
  };
  Held held_[2];
  int count_ = 0;
};

}  // namespace sky::gfx
