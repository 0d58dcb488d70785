// Halts the scrolling rig for stages whose boss does not do it itself.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/run/main_ctrl.h"

/// Before its first frame: stores the rig's Speed and sets it to 0.
class BOSS_STOP : public sky::Component {
  SKY_COMPONENT(BOSS_STOP)
 public:
  sky::Ref<MAIN_CTRL> MC;    ///< The rig "MAIN_CTRL", found at start.
  float ORIGINAL_SPEED = 0;  ///< The rig's speed at start.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
};
