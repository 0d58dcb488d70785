// CREDITS_ROLL: the closing credits, interface texts and images that scroll up the screen.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"

/// Each frame moves the interface texts and images below its object up the screen by SPEED; once
/// every one of them has left the top of the screen, DONE is shown (once).
class CreditsRoll : public sky::Component {
  SKY_COMPONENT(CreditsRoll, "CREDITS_ROLL")
 public:
  float speed = 60;     ///< Reference-screen pixels per second of game time (at least 1).
  sky::ObjRef done;     ///< Shown once the roll has passed (optional).
  bool rolled = false;  ///< The roll has passed.

  void fields(sky::FieldVisitor& v) override;
  /// Scrolls and watches for the end of the roll.
  void update() override;
};
