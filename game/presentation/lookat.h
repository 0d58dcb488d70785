// Facing behaviours: look at the guided missile's target, at the scrolling rig, or turn toward
// the player's craft.
#pragma once

#include "engine/core/component.h"
#include "game/player/guided_missle_0.h"

/// Each frame looks straight at the target of a guided missile gun.
class LOOKAT : public sky::Component {
  SKY_COMPONENT(LOOKAT)
 public:
  sky::Ref<GUIDED_MISSLE_0> GUIDE;  ///< The guided missile gun whose target is followed.
  sky::TransformRef target;         ///< The gun's current target, copied each frame.

  void fields(sky::FieldVisitor& v) override;
  void update() override;
};

/// Each frame looks straight at the scrolling rig "MAIN_CTRL".
class LOOKAT1 : public sky::Component {
  SKY_COMPONENT(LOOKAT1)
 public:
  sky::TransformRef MC_TARGET;  ///< The rig, found before the first frame.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
};

/// Each frame turns toward PP (the craft "PLAYER_PLANE" unless set) with factor speed.
class LOOKAT2 : public sky::Component {
  SKY_COMPONENT(LOOKAT2)
 public:
  sky::TransformRef PP;  ///< Object to turn toward.
  float speed = 0;       ///< Turn factor.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
};
