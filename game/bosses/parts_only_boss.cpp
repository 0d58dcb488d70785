#include "game/bosses/parts_only_boss.h"
