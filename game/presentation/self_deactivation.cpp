/*
 * Switches objects off after a delay, or at random when they start. Two classes run the delay as a
 * routine and share the same scheme: start() sets a flag that lets later enables launch the
 * routine themselves. HideSoon uses a delayed call on every enable instead.
 */
#include "game/presentation/self_deactivation.h"

#include "engine/core/world.h"

// The restart-on-enable classes start their routine once in start() for the first activation and
// in onEnable() for every later one, so that a single copy runs.

void DeactivateAfter::fields(sky::FieldVisitor& v) {
  v.field("DESTROY_COUNT", delay);
}

void DeactivateAfter::onEnable() {
  if (!started_) return;
  // A wait left from an earlier activation would otherwise hide the object too early; stopping it
  // gives each activation the full delay.
  stopRoutine(&DeactivateAfter::phaseOne);
  startRoutine(&DeactivateAfter::phaseOne);
}

void DeactivateAfter::start() {
  started_ = true;
  startRoutine(&DeactivateAfter::phaseOne);
}

sky::Routine DeactivateAfter::phaseOne() {
  co_await sky::wait(delay);
  object().setActive(false);
}

void HideSoon::onEnable() {
  invoke("Destroy1", 0.2f, [this] { deactivateSelf(); });
}

void HideSoon::deactivateSelf() {
  object().setActive(false);
}

void SoundThenHide::fields(sky::FieldVisitor& v) {
  v.field("audioSource", audioSource);
}

void SoundThenHide::onEnable() {
  audioSource = object().get<sky::AudioSource>();
  if (audioSource) audioSource->play();
  // The sound plays on the first activation too, but the countdown for that one is left to
  // start().
  if (started_) startRoutine(&SoundThenHide::shake);
}

void SoundThenHide::start() {
  started_ = true;
  startRoutine(&SoundThenHide::shake);
}

sky::Routine SoundThenHide::shake() {
  co_await sky::wait(0.7f);
  object().setActive(false);
}

void RandomPresence::start() {
  // Only a draw of 0 keeps the object active.
  if (world().random().range(0, 5) != 0) object().setActive(false);
}

std::span<const sky::NamedRoutine<DeactivateAfter>> DeactivateAfter::routines() {
  static const sky::NamedRoutine<DeactivateAfter> kList[] = {
      {"Paten1", &DeactivateAfter::phaseOne}};
  return kList;
}

std::span<const sky::NamedRoutine<SoundThenHide>> SoundThenHide::routines() {
  static const sky::NamedRoutine<SoundThenHide> kList[] = {{"VIBRATION", &SoundThenHide::shake}};
  return kList;
}
