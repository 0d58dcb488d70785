#include "game/components.h"

void registerGameComponents() {}
