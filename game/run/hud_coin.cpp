#include "game/run/hud_coin.h"

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "game/core/ep_lv_manager.h"
#include "game/run/run_result.h"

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
  if (!text || !lv) return;
  // NOTE: once a result panel paid the run, the stage context's coin score holds the coins paid;
  // the HUD keeps the score collected, which the panel shows beside them.
  const std::optional<float> collected = collectedAtResult(world());
  text->text = sky::formatN0(collected ? *collected : lv->COIN_SCORE);
}
