#include "game/core/profile_label.h"

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/display/format.h"
#include "game/core/data_manager.h"
#include "game/core/stage_scene_name.h"

SKY_REGISTER_COMPONENT(PROFILE_LABEL);

namespace {
const char* const kValueNames[] = {"coin", "STAR_TOTAL", "TOTAL_SCORE", "ST_NUMBER_d"};
}  // namespace

void setObjectText(sky::GameObject& object, const std::string& text) {
  if (auto* t = object.get<sky::TextMesh>()) t->text = text;
  if (auto* t = object.get<sky::UIText>()) t->text = text;
}

void PROFILE_LABEL::fields(sky::FieldVisitor& v) {
  v.field("VALUE", VALUE, sky::EnumNames{kValueNames, 4});
}

void PROFILE_LABEL::update() {
  DataManager* dm = DataManager::instance(world());
  if (!dm) return;
  const PlayerData& p = dm->nowPlayer;
  if (VALUE == ProfileValue::ST_NUMBER_d) {
    std::optional<int> stage = stageNumberOf(checkedStageScene(world(), p.ST_NUMBER_d));
    setObjectText(object(), sky::formatN0(stage.value_or(1)));
    return;
  }
  double n = VALUE == ProfileValue::coin         ? p.coin
             : VALUE == ProfileValue::STAR_TOTAL ? p.STAR_TOTAL
                                                 : p.TOTAL_SCORE;
  setObjectText(object(), sky::formatN0(n));
}
