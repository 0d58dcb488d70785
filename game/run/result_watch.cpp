/*
 * Switches its object off on enabling when no run watch is available, and passes taps on as
 * requests.
 */
#include "game/run/result_watch.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

void ResultWatchButton::onEnable() {
  if (!world().platform().runWatch().available()) object().setActive(false);
}

void ResultWatchButton::onPointerUpAsButton() {
  world().platform().runWatch().request();
}
