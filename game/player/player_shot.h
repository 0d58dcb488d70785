// Player shots: fly straight along their forward axis, lower the energy of the enemy they touch
// and return to their gun's ring (unless they pierce).
#pragma once

#include "engine/core/component.h"
#include "engine/core/world.h"

/// Behaviour shared by the two player shot classes.
class PlayerShot : public sky::Component {
 public:
  /// Speed in units per second of game time.
  float speed = 0.f;
  /// Energy taken from each enemy hit.
  float damage = 0.f;
  /// Piercing shot: stays in flight after hits and at the start and end volumes.
  bool keepOnContact = false;
  /// Hit effect (a child of the shot in the template, detached into the world at start).
  sky::ObjRef hitEffect;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
  void onContactEnter(sky::GameObject& other) override;

 private:
  /// Deactivates the shot's topmost object, which returns the copy to its ring.
  void returnToRing();
};

/// Shot of the usual guns (`PP_MISSLE_0`, `PP_MISSLE_0_HIDE`).
class GunShot : public PlayerShot {
  SKY_COMPONENT(GunShot, "PP_MISSLE")
};

/// Shot of the waiting gun (`PP_MISSLE_POOL`).
class PoolGunShot : public PlayerShot {
  SKY_COMPONENT(PoolGunShot, "PP_MISSLE_P")
};
