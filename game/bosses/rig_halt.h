// Halts the scrolling rig for stages whose boss does not do it itself.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/core/scrolling_rig.h"

/// Before its first frame: stores the rig's Speed and sets it to 0.
class RigHalt : public sky::Component {
  SKY_COMPONENT(RigHalt, "BOSS_STOP")
 public:
  sky::Ref<ScrollingRig> rig;  ///< The rig "MAIN_CTRL", found at start.
  float rigSpeedAtStart = 0;   ///< The rig's speed at start.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
};
