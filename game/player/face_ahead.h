// pp02_front: keeps a craft part facing straight ahead whatever its parent does.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

/// Each frame, sets the object's world rotation to the identity.
class FaceAhead : public sky::Component {
  SKY_COMPONENT(FaceAhead, "pp02_front")
 public:
  /// Faces straight ahead.
  void update() override;
};
