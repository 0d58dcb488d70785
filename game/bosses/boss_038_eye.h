// A blinking eye: flattened shut for TIME_1 seconds, wide open for TIME_2 seconds, endlessly.
// While shut its volume is flattened with it, so shots pass over it.
#pragma once

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"

/// Blinks its own object by its local scale.
class BOSs_038_EYE : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSs_038_EYE)
 public:
  /// Local scale of the open eye.
  static constexpr float kOpenScale = 6.f;
  /// Height of the shut eye (x and z stay kOpenScale).
  static constexpr float kShutHeight = 0.1f;

  float TIME_1 = 0.2f;  ///< Seconds shut.
  float TIME_2 = 2.f;   ///< Seconds open.

  void fields(sky::FieldVisitor& v) override;
  /// Starts the blinking.
  void start() override;
  bool startNamed(std::string_view name) override;
  /// Endless: shut, wait TIME_1, open, wait TIME_2.
  sky::Routine Paten1();
};
