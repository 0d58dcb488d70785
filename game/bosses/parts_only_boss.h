// A boss script without behaviour: the fight is carried by its parts and the stage director
// placed with it.
#pragma once

#include "engine/core/component.h"

/// No fields and no behaviour.
class PartsOnlyBoss : public sky::Component {
  SKY_COMPONENT(PartsOnlyBoss, "BOSS_034")
};
