/*
 * Rescales the object while it is pressed and restores it when the pointer leaves or is released
 * over it; only that release plays a sound.
 */
#include "game/lobby/ui_scale.h"

#include "engine/core/world.h"
#include "game/core/aoudio_public.h"

SKY_REGISTER_COMPONENT(UI_SCALE);

void UI_SCALE::onPointerDown() {
  object().setLocalScale({kPressedScale, kPressedScale, 1});
}

void UI_SCALE::onPointerExit() {
  object().setLocalScale({1, 1, 1});
}

void UI_SCALE::onPointerUpAsButton() {
  object().setLocalScale({1, 1, 1});
  if (AOUDIO_PUBLIC* audio = AOUDIO_PUBLIC::instance(world())) audio->AOUDIO_PLAY_TRACK_3();
}
