// PP_MISSLE_008: a shot modifier that releases a second missile at its hit.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

/// On hitting an enemy, releases `SECOND_MISSLE` into the world at the shot; at a start or end
/// volume the shot returns to its ring.
class SecondMissileOnHit : public sky::Component {
  SKY_COMPONENT(SecondMissileOnHit, "PP_MISSLE_008")
 public:
  /// The missile released at a hit (a child of the shot in the template).
  sky::ObjRef secondMissile;

  void fields(sky::FieldVisitor& v) override;
  /// Releases the second missile or returns the shot.
  void onContactEnter(sky::GameObject& other) override;
};
