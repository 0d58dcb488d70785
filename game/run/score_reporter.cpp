/*
 * Tries a dynamic cast on the components of each object in turn, skipping null objects and removed
 * components.
 */
#include "game/run/score_reporter.h"

#include "engine/core/world.h"

ScoreReporter* findScoreReporter(sky::World& world) {
  for (sky::GameObject* o : world.objects()) {
    if (!o) continue;
    for (sky::Component* c : o->components())
      if (auto* r = dynamic_cast<ScoreReporter*>(c); r && !c->removed()) return r;
  }
  return nullptr;
}
