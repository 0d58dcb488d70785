// A boss script that only notes the rig's speed; the fight is carried by its parts and the
// stage director placed with it.
#pragma once

#include "engine/core/component.h"
#include "game/run/main_ctrl.h"

/// Stores the rig's speed before its first frame; nothing else.
class BOSS_07 : public sky::Component {
  SKY_COMPONENT(BOSS_07)
 public:
  sky::Ref<MAIN_CTRL> MC;    ///< The rig, found at start.
  float ORIGINAL_SPEED = 0;  ///< The rig's speed at start.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
};
