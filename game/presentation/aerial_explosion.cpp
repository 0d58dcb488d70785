/*
 * Polls a developer key each frame; on a press update() wipes the live particles, then calls
 * Explosion() to start the effects and the sound together. A reference that is empty is skipped.
 */
#include "game/presentation/aerial_explosion.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(AerialExplosion);

void AerialExplosion::fields(sky::FieldVisitor& v) {
  v.field("ExplodeVideoParticles", ExplodeVideoParticles);
  v.field("SparkTrailsParticles", SparkTrailsParticles);
  v.field("SparkParticles", SparkParticles);
  v.field("ExplodeAudio", ExplodeAudio);
}

void AerialExplosion::update() {
  if (!world().input().keyDown(sky::Key::DeveloperButton)) return;
  // Clearing before playing keeps particles of an earlier burst out of the new one.
  for (auto* p : {&ExplodeVideoParticles, &SparkTrailsParticles, &SparkParticles})
    if (sky::ParticleSystem* ps = p->get()) ps->clear();
  Explosion();
}

void AerialExplosion::Explosion() {
  for (auto* p : {&ExplodeVideoParticles, &SparkTrailsParticles, &SparkParticles})
    if (sky::ParticleSystem* ps = p->get()) ps->play();
  if (sky::AudioSource* a = ExplodeAudio.get()) a->play();
}
