// Developer effect: replays an explosion when the developer button goes down.
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"

/// On the developer button ("Fire1") clears and replays three particle effects and a sound.
class AerialExplosion : public sky::Component {
  SKY_COMPONENT(AerialExplosion, "AerialExplosion")
 public:
  sky::Ref<sky::ParticleSystem> explosionParticles;
  sky::Ref<sky::ParticleSystem> sparkTrails;
  sky::Ref<sky::ParticleSystem> sparks;
  sky::Ref<sky::AudioSource> explosionSound;

  void fields(sky::FieldVisitor& v) override;
  void update() override;
  /// Plays the three effects and the sound.
  void play();
};
