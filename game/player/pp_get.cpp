/*
 * Fills a progress value while the player is in contact, mirrors it to a text and a bar, and at
 * 100 requests a craft change and destroys its own object. The contact callbacks set ON and reset
 * progress; update() does the rest.
 */
#include "game/player/pp_get.h"

#include <string>

#include "engine/core/world.h"

void PP_GET::fields(sky::FieldVisitor& v) {
  v.field("ProgressIndicator", ProgressIndicator);
  v.field("LoadingBar", LoadingBar);
  v.field("currentValue", currentValue);
  v.field("speed", speed);
  v.field("ON", ON);
  v.field("PSM", PSM);
  v.field("PP_02", PP_02);
  v.field("PP_07", PP_07);
  v.field("PP_11", PP_11);
}

void PP_GET::start() {
  if (sky::GameObject* o = find("PP_SELECT_MG")) PSM = o->get<PP_SELECT_MG>();
}

void PP_GET::update() {
  sky::UIText* text = ProgressIndicator.get();
  if (currentValue < kFull && ON) {
    currentValue += speed * deltaTime();
    if (text) {
      text->text = std::to_string(static_cast<int>(currentValue));
      text->text += '%';
    }
  } else if (text) {
    text->text = "Done";
  }
  if (sky::UIImage* bar = LoadingBar.get()) bar->fillAmount = currentValue / kFull;
  // Checked after the increment, so a step from 99.5 to 100.5 captures in the same frame.
  if (currentValue >= kFull && ON) {
    if (PP_SELECT_MG* mg = PSM.get()) {
      if (PP_07) mg->startByName("PP_CHANGE_7");
      if (PP_11) mg->startByName("PP_CHANGE_11");
    }
    // Keeps the capture from firing twice should update() run again before the object is gone.
    currentValue = 0;
    world().destroy(&object());
  }
}

void PP_GET::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("Player")) ON = true;
}

void PP_GET::onContactExit(sky::GameObject& other) {
  if (!other.compareTag("Player")) return;
  ON = false;
  currentValue = 0;
  if (sky::UIImage* bar = LoadingBar.get()) bar->fillAmount = 0;
}

SKY_REGISTER_COMPONENT(PP_GET);
