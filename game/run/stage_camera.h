// STAGE_CAMERA: the holder of a stage's camera. It scrolls forward with the stage at the rig's
// `Speed` and does not follow the craft.
//
// NOTE: the finger's world point is read through the main camera. A camera that followed the craft
// would feed the craft's own motion back into that point (sideways with gain 1, in depth with gain
// 1.2), so a held finger would keep the craft sliding until it met a limit. Scrolling at exactly
// the stage speed is the motion the steering compensates for.
#pragma once

#include "engine/core/component.h"
#include "game/core/scrolling_rig.h"

class StageCamera : public sky::Component {
  SKY_COMPONENT(StageCamera, "STAGE_CAMERA")
 public:
  /// The scrolling rig whose `Speed` the camera scrolls at; found by the name "MAIN_CTRL" when
  /// left empty.
  sky::Ref<ScrollingRig> rig;

  void fields(sky::FieldVisitor& v) override { v.field("MC", rig); }
  void start() override;
  void update() override;
};
