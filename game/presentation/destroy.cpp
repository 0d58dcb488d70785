#include "game/presentation/destroy.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(DESTROY);
SKY_REGISTER_COMPONENT(HIDE);
SKY_REGISTER_COMPONENT(SETACTIVE);
SKY_REGISTER_COMPONENT(RANDOM);

// The restart-on-enable classes start their routine once in start() for the first activation and
// in onEnable() for every later one, so that a single copy runs.

void DESTROY::fields(sky::FieldVisitor& v) {
  v.field("DESTROY_COUNT", DESTROY_COUNT);
}

void DESTROY::onEnable() {
  if (!started_) return;
  stopRoutine("Paten1");
  startRoutine("Paten1", Paten1());
}

void DESTROY::start() {
  started_ = true;
  startRoutine("Paten1", Paten1());
}

sky::Routine DESTROY::Paten1() {
  co_await sky::wait(DESTROY_COUNT);
  object().setActive(false);
}

void HIDE::onEnable() {
  invoke("Destroy1", 0.2f, [this] { Destroy1(); });
}

void HIDE::Destroy1() {
  object().setActive(false);
}

void SETACTIVE::fields(sky::FieldVisitor& v) {
  v.field("audioSource", audioSource);
}

void SETACTIVE::onEnable() {
  audioSource = object().get<sky::AudioSource>();
  if (audioSource) audioSource->play();
  if (started_) startRoutine("VIBRATION", VIBRATION());
}

void SETACTIVE::start() {
  started_ = true;
  startRoutine("VIBRATION", VIBRATION());
}

sky::Routine SETACTIVE::VIBRATION() {
  co_await sky::wait(0.7f);
  object().setActive(false);
}

void RANDOM::start() {
  if (world().random().range(0, 5) != 0) object().setActive(false);
}
