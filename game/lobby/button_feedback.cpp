/*
 * Sets the scale outright on each pointer event, so repeated events cannot add up; only a release
 * over the button plays the sound.
 */
#include "game/lobby/button_feedback.h"

#include "engine/core/world.h"
#include "game/core/shared_audio.h"

void ButtonFeedback::onPointerDown() {
  object().setLocalScale({kPressedScale, kPressedScale, 1});
}

void ButtonFeedback::onPointerExit() {
  object().setLocalScale({1, 1, 1});
}

void ButtonFeedback::onPointerUpAsButton() {
  object().setLocalScale({1, 1, 1});
  if (SharedAudio* audio = SharedAudio::instance(world())) audio->playTrackThree();
}
