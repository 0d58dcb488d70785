#include "game/run/result_watch.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(RESULT_WATCH);

void RESULT_WATCH::onEnable() {
  if (!world().platform().runWatch().available()) object().setActive(false);
}

void RESULT_WATCH::onPointerUpAsButton() {
  world().platform().runWatch().request();
}
