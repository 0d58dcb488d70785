/*
 * Restarts three particle effects and a sound on a key press, skipping references that are not
 * set.
 */
#include "game/presentation/aerial_explosion.h"

#include "engine/core/world.h"

void AerialExplosion::fields(sky::FieldVisitor& v) {
  v.field("ExplodeVideoParticles", explosionParticles);
  v.field("SparkTrailsParticles", sparkTrails);
  v.field("SparkParticles", sparks);
  v.field("ExplodeAudio", explosionSound);
}

void AerialExplosion::update() {
  if (!world().input().keyDown(sky::Key::DeveloperButton)) return;
  // All three effects are cleared before play() starts the first, so particles left from the
  // previous run do not mix with the new burst.
  for (auto* p : {&explosionParticles, &sparkTrails, &sparks})
    if (sky::ParticleSystem* ps = p->get()) ps->clear();
  play();
}

void AerialExplosion::play() {
  for (auto* p : {&explosionParticles, &sparkTrails, &sparks})
    if (sky::ParticleSystem* ps = p->get()) ps->play();
  if (sky::AudioSource* a = explosionSound.get()) a->play();
}
