// Developer effect: replays an explosion when the developer button goes down.
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"

/// On the developer button ("Fire1") clears and replays three particle effects and a sound.
class AerialExplosion : public sky::Component {
  SKY_COMPONENT(AerialExplosion)
 public:
  sky::Ref<sky::ParticleSystem> ExplodeVideoParticles;
  sky::Ref<sky::ParticleSystem> SparkTrailsParticles;
  sky::Ref<sky::ParticleSystem> SparkParticles;
  sky::Ref<sky::AudioSource> ExplodeAudio;

  void fields(sky::FieldVisitor& v) override;
  void update() override;
  /// Plays the three effects and the sound.
  void Explosion();
};
