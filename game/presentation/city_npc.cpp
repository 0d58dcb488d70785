/*
 * Handles the player's contact with city figures and shows waiting progress on a bar. CITY_NPC
 * toggles its panel directly, while NPC_COIN sets a flag on contact and lets update accumulate
 * currentValue, whose fraction FILL_BAR turns into scale and position. Leaving resets the progress
 * but not the switches made on completion.
 */
#include "game/presentation/city_npc.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/shared/objects.h"

SKY_REGISTER_COMPONENT(CITY_NPC);
SKY_REGISTER_COMPONENT(NPC_ANI_CTRL);
SKY_REGISTER_COMPONENT(FILL_BAR);
SKY_REGISTER_COMPONENT(NPC_COIN);

void CITY_NPC::fields(sky::FieldVisitor& v) {
  v.field("pannel", pannel);
}

void CITY_NPC::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("Player")) objects::activate(pannel);
}

void CITY_NPC::onContactExit(sky::GameObject& other) {
  if (other.compareTag("Player")) objects::deactivate(pannel);
}

void NPC_ANI_CTRL::fields(sky::FieldVisitor& v) {
  v.field("IDEL_ON", IDEL_ON);
  v.field("SWIM_ON", SWIM_ON);
  v.field("WALK_ON", WALK_ON);
  v.field("RUN_ON", RUN_ON);
  v.field("animator", animator);
}

void NPC_ANI_CTRL::start() {
  animator = object().get<sky::Animator>();
  sky::Animator* a = animator.get();
  if (!a) return;
  // The flags are independent: if several are set, each fires its trigger, in this order.
  if (IDEL_ON) a->setTrigger("IDLE");
  if (SWIM_ON) a->setTrigger("SWIM");
  if (WALK_ON) a->setTrigger("WALK");
  if (RUN_ON) a->setTrigger("RUN");
}

void FILL_BAR::fields(sky::FieldVisitor& v) {
  v.field("FILL", FILL);
  v.field("fillAmount", fillAmount);
}

void FILL_BAR::start() {
  // An earlier setFill may already have measured and drawn the bar, in which case nothing is left
  // to do.
  if (!measured_) apply();
}

void FILL_BAR::setFill(float fraction) {
  fillAmount = fraction;
  apply();
}

void FILL_BAR::apply() {
  sky::GameObject* fill = FILL.get();
  if (!fill) return;
  // The full size is captured once, before the first scaling; measuring again would take a
  // shrunken bar as full.
  if (!measured_) {
    fullScale_ = fill->localScale();
    fullPosition_ = fill->localPosition();
    measured_ = true;
  }
  const float f = std::clamp(fillAmount, 0.f, 1.f);
  sky::Vec3 s = fullScale_;
  s.x *= f;
  fill->setLocalScale(s);
  // The left end stays where the full bar's left end is.
  sky::Vec3 p = fullPosition_;
  // Scaling acts about the centre, so the centre moves left by half the lost width: a full scale
  // of 2 at fraction 0.25 becomes 0.5 and shifts by 0.75.
  p.x -= fullScale_.x * (1.f - f) * 0.5f;
  fill->setLocalPosition(p);
}

void NPC_COIN::fields(sky::FieldVisitor& v) {
  v.field("ProgressIndicator", ProgressIndicator);
  v.field("LoadingBar", LoadingBar);
  v.field("currentValue", currentValue);
  v.field("LoadingBar_speed", LoadingBar_speed);
  // The lower bound of 1 keeps a loaded zero out of the division in update.
  v.field("COOL_TIME", COOL_TIME, sky::FieldRange{1});
  v.field("ON", ON);
  v.field("GUIDE_ON", GUIDE_ON);
  v.field("BAR", BAR);
  v.field("GREEN", GREEN);
  v.field("WATHER", WATHER);
  v.field("razer", razer);
  v.field("target", target);
  v.field("speed", speed);
  v.field("EP_speed", EP_speed);
}

void NPC_COIN::setBar(float fraction) {
  if (FILL_BAR* bar = LoadingBar.get()) bar->setFill(fraction);
}

void NPC_COIN::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("Player")) return;
  ON = true;
  objects::activate(razer);
  target = &other;
}

void NPC_COIN::onContactExit(sky::GameObject& other) {
  if (!other.compareTag("Player")) return;
  ON = false;
  objects::deactivate(razer);
  currentValue = 0;
  setBar(0);
}

void NPC_COIN::update() {
  // With a speed of 2 and a COOL_TIME of 10, the bar fills in 5 s; the last step may overshoot,
  // which FILL_BAR clamps.
  if (ON && currentValue < COOL_TIME) currentValue += LoadingBar_speed * deltaTime();
  setBar(currentValue / COOL_TIME);
  // Repeats on every update while the player stays after completion, so these objects are held in
  // this state.
  if (ON && currentValue >= COOL_TIME) {
    objects::deactivate(BAR);
    GUIDE_ON = true;
    objects::activate(GREEN);
    objects::deactivate(WATHER);
  }
}
