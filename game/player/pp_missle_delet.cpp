/*
 * Switches touched shots off instead of destroying them, so the objects remain reusable.
 */
#include "game/player/pp_missle_delet.h"

#include "engine/core/world.h"

void PP_MISSLE_DELET::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("PP_MISSLE")) other.setActive(false);
}

SKY_REGISTER_COMPONENT(PP_MISSLE_DELET);
