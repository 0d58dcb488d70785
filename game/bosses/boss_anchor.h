// Places a boss in front of the stage camera when it appears, so that the fight is always in view
// however far ahead the craft flew, and leaves its waypoints in the world.
//
// A boss unit is woken when the start volume reaches it, which happens at a distance from the
// camera that depends on where the craft is. Before its first frame the anchor moves its object to
// DEPTH units ahead of the camera holder "STAGE_CAMERA" (on the holder's line, at the object's own
// height), then detaches the objects listed in DETACH (the waypoints) so that they stay where they
// are while the boss moves among them. With ENTER_FROM set, the object starts that much farther
// away and glides in to its place at ENTER_SPEED. Without a camera holder the object stays where
// it is.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"

/// Moves its object in front of the stage camera and sets its waypoints free.
class BOSS_ANCHOR : public sky::Component {
  SKY_COMPONENT(BOSS_ANCHOR)
 public:
  float DEPTH = 18;                 ///< Distance ahead of the camera holder, units.
  std::vector<sky::ObjRef> DETACH;  ///< Detached at start, keeping their world placement.
  float ENTER_FROM = 0;             ///< Extra distance the entrance glides in from, units.
  float ENTER_SPEED = 6;            ///< Speed of the entrance, units per second.

  void fields(sky::FieldVisitor& v) override;
  /// Places the object and detaches DETACH.
  void start() override;
  /// Glides the entrance in.
  void update() override;

 private:
  float left_ = 0;  // entrance distance still to glide
};
