// Facing behaviours: look at the guided missile's target, at the scrolling rig, or turn toward
// the player's craft.
#pragma once

#include "engine/core/component.h"
#include "game/player/guided_shot.h"

/// Each frame looks straight at the target of a guided missile gun.
class LookAtMissileTarget : public sky::Component {
  SKY_COMPONENT(LookAtMissileTarget, "LOOKAT")
 public:
  sky::Ref<GuidedShot> gun;  ///< The guided missile gun whose target is followed.
  sky::TransformRef target;  ///< The gun's current target, copied each frame.

  void fields(sky::FieldVisitor& v) override;
  void update() override;
};

/// Each frame looks straight at the scrolling rig "MAIN_CTRL".
class LookAtRig : public sky::Component {
  SKY_COMPONENT(LookAtRig, "LOOKAT1")
 public:
  sky::TransformRef rig;  ///< The rig, found before the first frame.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
};

/// Each frame turns toward PP (the craft "PLAYER_PLANE" unless set) with factor speed.
class TurnTowardCraft : public sky::Component {
  SKY_COMPONENT(TurnTowardCraft, "LOOKAT2")
 public:
  sky::TransformRef target;  ///< Object to turn toward.
  float speed = 0;           ///< Turn factor.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
};
