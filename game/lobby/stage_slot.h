// The place of a stage on the map page while its button is hidden: a dim disc with a lock that
// answers a touch with what opens the stage.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/lobby/stage_button.h"

/// Sits behind its stage's button (which takes the touch while it is shown). A press over the
/// slot shows the stage on the mission panel, whose cover says what opens it.
class StageSlot : public sky::Component {
  SKY_COMPONENT(StageSlot, "STAGE_SLOT")
 public:
  sky::Ref<StageButton> button;  ///< The stage's button, shown or hidden.

  void fields(sky::FieldVisitor& v) override;
  void onPointerDown() override;
};
