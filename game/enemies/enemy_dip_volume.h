// A stage-scene volume that dips enemies below the course while they cross it and removes the
// enemy shots that enter it.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

/// On a volume: an enemy ("ENEMY_PLANE") that enters sinks by `Distance` and rises again when it
/// leaves; an enemy shot ("EP_MISSLE") that enters is removed.
class EnemyDipVolume : public sky::Component {
  SKY_COMPONENT(EnemyDipVolume, "STAGE_9")
 public:
  int32_t sinkDepth = 11;  ///< How far an enemy sinks, in units.

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;
  void onContactExit(sky::GameObject& other) override;
};
