// EP_MISSLE_LIFE: a shot that sets the energy of an enemy it touches to a fixed value.
#pragma once

#include "engine/core/component.h"

/// Sets a touched enemy's EP_ENEGY to EP_ENEGY_POINT and shows its hit effect.
class EnergySettingShot : public sky::Component {
  SKY_COMPONENT(EnergySettingShot, "EP_MISSLE_LIFE")
 public:
  sky::ObjRef hitEffect;       ///< Hit effect, detached into the world on a hit.
  bool keepOnContact = false;  ///< The shot stays after hits and at the volumes.
  float energyGiven = 0;       ///< Energy a touched enemy is given.

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;
};
