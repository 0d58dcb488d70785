// UI_POP: an interface element that pops in when it shows (panels, stars, banners).
#pragma once

#include "engine/core/component.h"

/// When enabled, the object's scale grows from `from` times its own scale to its own scale over
/// `duration` seconds with a slight overshoot, after `delay` seconds at scale 0. Counted in real
/// time, so panels that open in slow motion or with time stopped still pop in briskly.
class PopIn : public sky::Component {
  SKY_COMPONENT(PopIn, "UI_POP")
 public:
  /// Starting size as a fraction of the own scale.
  float from = 0.6f;
  /// Seconds of the pop.
  float duration = 0.25f;
  /// Seconds hidden before it (stars one after another).
  float delay = 0.f;

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  void onEnable() override;
  void update() override;

 private:
  void apply();
  sky::Vec3 own_{1};
  float elapsed_ = 0;
  bool done_ = true;
};

/// A pressed interface button shrinks slightly while the finger is on it, and plays its own
/// sound player (when it has one) as it goes down.
class PressShrink : public sky::Component {
  SKY_COMPONENT(PressShrink, "UI_PRESS")
 public:
  /// Size while pressed, as a fraction of the own scale.
  float pressed = 0.94f;

  void fields(sky::FieldVisitor& v) override;
  void onPointerDown() override;
  void onPointerUp() override;
  void onPointerExit() override;
  void onDisable() override;

 private:
  void release();
  sky::Vec3 own_{1};
  bool down_ = false;
};
