// A boss script that only notes the rig's speed; the fight is carried by its parts and the
// stage director placed with it.
#pragma once

#include "engine/core/component.h"
#include "game/core/scrolling_rig.h"

/// Stores the rig's speed before its first frame; nothing else.
class SpeedRecordingBoss : public sky::Component {
  SKY_COMPONENT(SpeedRecordingBoss, "BOSS_07")
 public:
  sky::Ref<ScrollingRig> rig;  ///< The rig, found at start.
  float rigSpeedAtStart = 0;   ///< The rig's speed at start.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
};
