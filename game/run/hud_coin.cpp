#include "game/run/hud_coin.h"

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "game/core/ep_lv_manager.h"

SKY_REGISTER_COMPONENT(HUD_COIN);

void HUD_COIN::fields(sky::FieldVisitor& v) {
  v.field("TEXT", TEXT);
}

void HUD_COIN::start() {
  if (!TEXT) TEXT = object().get<sky::TextDisplay>();
}

void HUD_COIN::lateUpdate() {
  sky::TextDisplay* text = TEXT.get();
  const EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(world());
  if (text && lv) text->text = sky::formatN0(lv->COIN_SCORE);
}
