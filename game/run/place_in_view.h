// PLACE_IN_VIEW: puts what it holds (a boss) at a fixed place of the view when it shows.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"

/// When enabled, moves its object to `AHEAD` units in front of the stage camera holder (its
/// depth; sideways and height unchanged). A boss group woken by the stage's end volume thus
/// enters from the top edge of the view wherever the craft happens to be on the screen at that
/// moment; the boss halts the rig (and the camera with it), so it then stays in view.
class PLACE_IN_VIEW : public sky::Component {
  SKY_COMPONENT(PLACE_IN_VIEW)
 public:
  /// The camera holder ("STAGE_CAMERA" when left empty).
  sky::ObjRef CAMERA;
  /// Depth ahead of the camera holder, in units.
  float AHEAD = 30.f;

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
};
