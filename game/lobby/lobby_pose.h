// Moves an object of the lobby to the place that belongs to the lobby animator's current state,
// so the animation triggers of the lobby's navigation slide between its screens.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"

/// Each frame, glides its object's local position toward POSES[i] while ANIMATOR is in state
/// STATES[i] (a state without a pose leaves the object where it is), taking GLIDE seconds of
/// real time for the whole way.
class LobbyPose : public sky::Component {
  SKY_COMPONENT(LobbyPose, "LOBBY_POSE")
 public:
  sky::Ref<sky::Animator> animator;  ///< The lobby's animation player.
  std::vector<std::string> states;   ///< Animator states with a place.
  std::vector<sky::Vec3> poses;      ///< The local position of each state.
  float glide = 0.3f;                ///< Seconds from one place to the next (0: at once).

  void fields(sky::FieldVisitor& v) override;
  /// Takes the place of the state the lobby opens in.
  void start() override;
  void update() override;

  /// Index of the animator's current state in STATES (with a pose), or -1.
  int target() const;

 private:
  sky::Vec3 from_{0};
  int heading_ = -1;
  float progress_ = 1;
};
