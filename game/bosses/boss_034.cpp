/*
 * Registers BOSS_034 as a component and adds nothing else to it.
 */
#include "game/bosses/boss_034.h"

SKY_REGISTER_COMPONENT(BOSS_034);
