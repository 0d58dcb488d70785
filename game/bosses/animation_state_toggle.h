// The boss animation data that ties objects to animation states: an attack animation brings on
// its guns (or a hatch, a second set of parts) while the animation player is in that state.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/display/display.h"

/// Each frame, after the routines, shows TARGET while ANI's state is one of STATES and hides it
/// otherwise. A TARGET that no longer exists is left alone; while ANI is disabled the pose stays as
/// it is (a beaten boss frozen in its pose, a closing animation waiting to be enabled).
class AnimationStateToggle : public sky::Component {
  SKY_COMPONENT(AnimationStateToggle, "ANI_STATE_SHOW")
 public:
  sky::Ref<sky::Animator> animator;  ///< The animation player whose state is read.
  std::vector<std::string> states;   ///< States in which TARGET is shown.
  sky::ObjRef target;                ///< The object shown and hidden.

  void fields(sky::FieldVisitor& v) override;
  void lateUpdate() override;
};
