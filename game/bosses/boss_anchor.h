// Places a boss in front of the stage camera when it appears, so that the fight is always in view
// however far ahead the craft flew, and leaves its waypoints in the world.
//
// A boss is woken when the start volume reaches it, which happens at a distance from the camera
// that depends on where the craft is. As it shows the anchor moves its object to DEPTH
// units ahead of the camera holder "STAGE_CAMERA" (on the holder's line, or at its own sideways
// place with KEEP_SIDE, at the object's own height), so that nothing of the boss acts at the place
// it was woken at; before its first frame it detaches the objects listed in DETACH (the
// waypoints) so that they stay where they are while the boss moves among them. With
// ENTER_FROM set, the object starts that much farther away and glides in to its place at
// ENTER_SPEED. Without a camera holder the object stays where it is.
//
// A stage's boss zone carries one on its group (the whole zone, music and unit, KEEP_SIDE); a
// boss that moves among waypoints carries its own, which shows after the group's (a parent is
// enabled before its children) and sets the depth its waypoints were laid out for.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"

/// Moves its object in front of the stage camera and sets its waypoints free.
class BossAnchor : public sky::Component {
  SKY_COMPONENT(BossAnchor, "BOSS_ANCHOR")
 public:
  float depth = 18;                   ///< Distance ahead of the camera holder, units.
  std::vector<sky::ObjRef> detached;  ///< Detached at start, keeping their world placement.
  float entranceDistance = 0;         ///< Extra distance the entrance glides in from, units.
  float entranceSpeed = 6;            ///< Speed of the entrance, units per second.
  bool keepSide = false;              ///< Keeps its sideways place instead of the camera's line.

  void fields(sky::FieldVisitor& v) override;
  /// Places the object (the first time it shows).
  void onEnable() override;
  /// Detaches DETACH.
  void start() override;
  /// Glides the entrance in.
  void update() override;

 private:
  float left_ = 0;       // entrance distance still to glide
  bool placed_ = false;  // placed once, when it first showed
};
