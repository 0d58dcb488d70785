/*
 * Fills a progress value while the craft is in contact with the zone and, once it is full, asks
 * the craft loader for a new craft and destroys the zone. The contact callbacks only set the
 * state; update() does the counting, display and handover.
 */
#include "game/player/capture_zone.h"

#include <string>

#include "engine/core/world.h"

void CaptureZone::fields(sky::FieldVisitor& v) {
  v.field("ProgressIndicator", barText);
  v.field("LoadingBar", bar);
  v.field("currentValue", currentValue);
  v.field("speed", speed);
  v.field("ON", inside);
  v.field("PSM", craftLoader);
  v.field("PP_02", givesCraft2);
  v.field("PP_07", givesCraft7);
  v.field("PP_11", givesCraft11);
}

void CaptureZone::start() {
  if (sky::GameObject* o = find("PP_SELECT_MG")) craftLoader = o->get<CraftLoader>();
}

void CaptureZone::update() {
  sky::UIText* text = barText.get();
  if (currentValue < kFull && inside) {
    currentValue += speed * deltaTime();
    if (text) {
      text->text = std::to_string(static_cast<int>(currentValue));
      text->text += '%';
    }
  } else if (text) {
    text->text = "Done";
  }
  if (sky::UIImage* foundBar = bar.get()) foundBar->fillAmount = currentValue / kFull;
  // Runs in the same frame that reaches the limit: a speed of 40 captures after about 2.5 s
  // inside. Without a craft loader the zone still goes, but no craft change is started.
  if (currentValue >= kFull && inside) {
    if (CraftLoader* mg = craftLoader.get()) {
      if (givesCraft7) mg->startByName("PP_CHANGE_7");
      if (givesCraft11) mg->startByName("PP_CHANGE_11");
    }
    currentValue = 0;
    world().destroy(&object());
  }
}

void CaptureZone::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("Player")) inside = true;
}

void CaptureZone::onContactExit(sky::GameObject& other) {
  if (!other.compareTag("Player")) return;
  inside = false;
  currentValue = 0;
  if (sky::UIImage* foundBar = bar.get()) foundBar->fillAmount = 0;
}
