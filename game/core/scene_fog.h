// Per-scene fog (TimeManager) and the display set-up at start (screen_limit).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

/// Fog modes in the order scenes name them.
enum class FogMode : int32_t { Linear = 0, Exponential = 1, ExponentialSquared = 2 };

/// Sets the scene's fog before its first frame.
class SceneFog : public sky::Component {
  SKY_COMPONENT(SceneFog, "TimeManager")
 public:
  bool isFogOnOff = false;                    ///< Fog on or off.
  sky::Color fogColour{0.5f, 0.6f, 0.7f, 1};  ///< Fog colour.
  FogMode fogMode = FogMode::Linear;          ///< Fog mode.
  float linearStart = 0;                      ///< Linear fog range start.
  float linearEnd = 10;                       ///< Linear fog range end.
  float exponentialDensity = 0.01f;           ///< Density of the exponential modes.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
};

/// The display set-up at creation: time scale 1, the target frame rate, portrait, one finger.
/// The 584 × 1200 full-screen request is the window's own shape on the desktop.
class DisplaySetup : public sky::Component {
  SKY_COMPONENT(DisplaySetup, "screen_limit")
 public:
  bool bPauseed = false;         ///< Not read.
  int32_t targetFrameRate = 90;  ///< Frames a second the display asks for.

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
};
