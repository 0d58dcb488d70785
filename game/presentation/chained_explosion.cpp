/*
 * Runs a routine on activation that switches the blasts on in array order and does not switch them
 * off again.
 */
#include "game/presentation/chained_explosion.h"

#include "engine/core/world.h"

void ChainedExplosion::fields(sky::FieldVisitor& v) {
  sky::numberedFields(v, "bom", blasts);
}

void ChainedExplosion::onEnable() {
  startRoutine(&ChainedExplosion::phaseOne);
}

sky::Routine ChainedExplosion::phaseOne() {
  co_await sky::wait(0.4f);
  for (size_t i = 0; i < blasts.size(); ++i) {
    // The wait does not depend on the slot being filled: with bom2 unset, bom3 still goes off at
    // 0.8 s.
    if (i > 0) co_await sky::wait(0.2f);
    if (sky::GameObject* b = blasts[i].get()) b->setActive(true);
  }
}

std::span<const sky::NamedRoutine<ChainedExplosion>> ChainedExplosion::routines() {
  static const sky::NamedRoutine<ChainedExplosion> kList[] = {
      {"Paten1", &ChainedExplosion::phaseOne}};
  return kList;
}
