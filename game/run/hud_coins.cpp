#include "game/run/hud_coins.h"

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "game/core/stage_context.h"
#include "game/run/run_result.h"

void HudCoins::fields(sky::FieldVisitor& v) {
  v.field("TEXT", text);
}

void HudCoins::start() {
  if (!text) text = object().get<sky::TextDisplay>();
}

void HudCoins::lateUpdate() {
  sky::TextDisplay* foundText = text.get();
  const StageContext* lv = StageContext::instance(world());
  if (!foundText || !lv) return;
  // NOTE: once a result panel paid the run, the stage context's coin score holds the coins paid;
  // the HUD keeps the score collected, which the panel shows beside them.
  const std::optional<float> collected = collectedAtResult(world());
  foundText->text = sky::formatN0(collected ? *collected : lv->coinScore);
}
