/*
 * Animates interface elements through their local scale, each class keeping the scale it must
 * return to. The pop restarts on every enable and stops working once it reaches that scale; the
 * press effect lasts until release.
 */
#include "game/presentation/pop_in.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/display/display.h"

void PopIn::fields(sky::FieldVisitor& v) {
  v.field("from", from, sky::FieldRange{0});
  v.field("duration", duration, sky::FieldRange{0});
  v.field("delay", delay, sky::FieldRange{0});
}

void PopIn::awake() {
  // Must be read before apply first changes the scale, or the pop would end at the wrong size.
  own_ = object().localScale();
}

void PopIn::onEnable() {
  elapsed_ = 0;
  done_ = false;
  apply();
}

void PopIn::update() {
  if (done_) return;
  elapsed_ += world().time().unscaledDeltaTime;
  apply();
}

void PopIn::apply() {
  const float t = elapsed_ - delay;
  if (t < 0) {
    object().setLocalScale(sky::Vec3(0));
    return;
  }
  if (duration <= 0 || t >= duration) {
    object().setLocalScale(own_);
    done_ = true;
    return;
  }
  // Ease out with a slight overshoot ("back" easing).
  constexpr float c1 = 1.70158f, c3 = c1 + 1.f;
  const float x = std::clamp(t / duration, 0.f, 1.f) - 1.f;
  // At x = -1 this is 0 and at x = 0 it is 1. Halfway, x = -0.5 gives about 1.088, so with `from`
  // 0.6 the scale is about 1.035 of its own.
  const float ease = 1.f + c3 * x * x * x + c1 * x * x;
  object().setLocalScale(own_ * (from + (1.f - from) * ease));
}

void PressShrink::fields(sky::FieldVisitor& v) {
  v.field("pressed", pressed, sky::FieldRange{0});
}

void PressShrink::onPointerDown() {
  // A second press without a release must not store the shrunken scale as the own one.
  if (!down_) own_ = object().localScale();
  down_ = true;
  object().setLocalScale(own_ * pressed);
  if (auto* sound = object().get<sky::AudioSource>()) sound->play();
}

void PressShrink::onPointerUp() {
  release();
}

void PressShrink::onPointerExit() {
  release();
}

void PressShrink::onDisable() {
  release();
}

void PressShrink::release() {
  if (!down_) return;
  down_ = false;
  object().setLocalScale(own_);
}
