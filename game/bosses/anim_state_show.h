// Poses of an animation player as data: the objects listed for a pose are shown while the player
// is in one of the pose's states and hidden in every other state. A disabled player freezes the
// pose (nothing is shown or hidden until it is enabled again). One component per pose; give several
// as a list.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"

/// Shows `objects` while `animator` is enabled and in one of `states`; hides them otherwise.
class ANIM_STATE_SHOW : public sky::Component {
  SKY_COMPONENT(ANIM_STATE_SHOW)
 public:
  sky::Ref<sky::Animator> animator;  ///< The player; its own object's player when not set.
  std::vector<std::string> states;   ///< The states that show this pose.
  std::vector<sky::ObjRef> objects;  ///< Shown in those states, hidden in the others.

  void fields(sky::FieldVisitor& v) override;
  /// Takes the object's own animation player when none is set.
  void awake() override;
  /// Applies the pose of the player's current state.
  void lateUpdate() override;

 private:
  /// Whether the pose was shown at the last change (-1: not applied yet).
  int shown_ = -1;
};
