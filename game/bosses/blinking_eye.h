// A blinking eye: flattened shut for TIME_1 seconds, wide open for TIME_2 seconds, endlessly.
// While shut its volume is flattened with it, so shots pass over it.
#pragma once

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"

/// Blinks its own object by its local scale.
class BlinkingEye : public sky::Component {
  SKY_COMPONENT(BlinkingEye, "BOSs_038_EYE")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<BlinkingEye>> routines();
  /// Local scale of the open eye.
  static constexpr float kOpenScale = 6.f;
  /// Height of the shut eye (x and z stay kOpenScale).
  static constexpr float kShutHeight = 0.1f;

  float shutTime = 0.2f;  ///< Seconds shut.
  float openTime = 2.f;   ///< Seconds open.

  void fields(sky::FieldVisitor& v) override;
  /// Starts the blinking.
  void start() override;
  /// Endless: shut, wait TIME_1, open, wait TIME_2.
  sky::Routine phaseOne();
};
