/*
 * Drives the rescue scene from contacts with objects tagged "Player". Contact shows or hides
 * panels and the beam, and for a rescue also sets the flag that lets update add progress. Update
 * passes that progress as a fraction to the world bar, which resizes its filled part, and a full
 * bar switches the scene objects over.
 */
#include "game/presentation/rescue_town.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/shared/objects.h"

void TownPanel::fields(sky::FieldVisitor& v) {
  v.field("pannel", panel);
}

void TownPanel::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("Player")) objects::activate(panel);
}

void TownPanel::onContactExit(sky::GameObject& other) {
  if (other.compareTag("Player")) objects::deactivate(panel);
}

void PersonAnimation::fields(sky::FieldVisitor& v) {
  v.field("IDEL_ON", idle);
  v.field("SWIM_ON", swim);
  v.field("WALK_ON", walk);
  v.field("RUN_ON", run);
  v.field("animator", animator);
}

void PersonAnimation::start() {
  animator = object().get<sky::Animator>();
  sky::Animator* a = animator.get();
  if (!a) return;
  if (idle) a->setTrigger("IDLE");
  if (swim) a->setTrigger("SWIM");
  if (walk) a->setTrigger("WALK");
  if (run) a->setTrigger("RUN");
}

void WorldFillBar::fields(sky::FieldVisitor& v) {
  v.field("FILL", fill);
  v.field("fillAmount", fillAmount);
}

void WorldFillBar::start() {
  // setFill may have run first; its measurement and fraction then stand.
  if (!measured_) apply();
}

void WorldFillBar::setFill(float fraction) {
  fillAmount = fraction;
  apply();
}

void WorldFillBar::apply() {
  sky::GameObject* fillObject = fill.get();
  if (!fillObject) return;
  // Measured once, before the first resize; measuring again would take an already shortened bar as
  // the full one.
  if (!measured_) {
    fullScale_ = fillObject->localScale();
    fullPosition_ = fillObject->localPosition();
    measured_ = true;
  }
  const float f = std::clamp(fillAmount, 0.f, 1.f);
  sky::Vec3 s = fullScale_;
  s.x *= f;
  fillObject->setLocalScale(s);
  // The left end stays where the full bar's left end is.
  sky::Vec3 p = fullPosition_;
  // Scaling works about the centre, so the part moves left by half the width it lost. With a full
  // scale of 4 and a fraction of 0.25, the scale becomes 1 and the shift is 4 × 0.75 × 0.5 = 1.5.
  p.x -= fullScale_.x * (1.f - f) * 0.5f;
  fillObject->setLocalPosition(p);
}

void Rescue::fields(sky::FieldVisitor& v) {
  v.field("ProgressIndicator", barText);
  v.field("LoadingBar", fillBar);
  v.field("currentValue", currentValue);
  v.field("LoadingBar_speed", fillSpeed);
  v.field("COOL_TIME", fullProgress, sky::FieldRange{1});
  v.field("ON", near);
  v.field("GUIDE_ON", rescued);
  v.field("BAR", bar);
  v.field("GREEN", green);
  v.field("WATHER", water);
  v.field("razer", razer);
  v.field("target", target);
  v.field("speed", speed);
  v.field("EP_speed", flightSpeed);
}

void Rescue::setBar(float fraction) {
  if (WorldFillBar* foundBar = fillBar.get()) foundBar->setFill(fraction);
}

void Rescue::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("Player")) return;
  near = true;
  objects::activate(razer);
  target = &other;
}

void Rescue::onContactExit(sky::GameObject& other) {
  if (!other.compareTag("Player")) return;
  near = false;
  objects::deactivate(razer);
  currentValue = 0;
  setBar(0);
}

void Rescue::update() {
  // At 25 per second a fullProgress of 100 takes about 4 seconds. The last step may overshoot,
  // which the bar's clamp hides.
  if (near && currentValue < fullProgress) currentValue += fillSpeed * deltaTime();
  setBar(currentValue / fullProgress);
  if (near && currentValue >= fullProgress) {
    objects::deactivate(bar);
    rescued = true;
    objects::activate(green);
    objects::deactivate(water);
  }
}
