// Per-scene fog (TimeManager) and the display set-up at start (screen_limit).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

/// Fog modes in the order scenes name them.
enum class RkFogMode : int32_t { Linear = 0, Expotential = 1, ExpotentialSquared = 2 };

/// Sets the scene's fog before its first frame.
class TimeManager : public sky::Component {
  SKY_COMPONENT(TimeManager)
 public:
  bool isFogOnOff = false;                      ///< Fog on or off.
  sky::Color RkFogColor{0.5f, 0.6f, 0.7f, 1};   ///< Fog colour.
  RkFogMode RkFogModeEnum = RkFogMode::Linear;  ///< Fog mode.
  float LinearStart = 0;                        ///< Linear fog range start.
  float LinearEnd = 10;                         ///< Linear fog range end.
  float ExpotentialDensity = 0.01f;             ///< Density of the exponential modes.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
};

/// The display set-up at creation: time scale 1, the target frame rate, portrait, one finger.
/// The 584 × 1200 full-screen request is the window's own shape on the desktop.
class screen_limit : public sky::Component {
  SKY_COMPONENT(screen_limit)
 public:
  bool bPauseed = false;         ///< Not read.
  int32_t targetFrameRate = 90;  ///< Frames a second the display asks for.

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
};
