/*
 * Keeps a number of the profile on screen by reading it again in each update, so no other code has
 * to announce a change. Without a DataManager the label keeps its last text.
 */
#include "game/core/profile_label.h"

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/display/format.h"
#include "game/core/data_manager.h"
#include "game/core/stage_scene_name.h"

namespace {
const char* const kValueNames[] = {"coin", "STAR_TOTAL", "TOTAL_SCORE", "ST_NUMBER_d"};
}  // namespace

void setObjectText(sky::GameObject& object, const std::string& text) {
  // The two displays are looked up separately: an object with both gets the text twice, one with
  // neither is left alone.
  if (auto* t = object.get<sky::TextMesh>()) t->text = text;
  if (auto* t = object.get<sky::UIText>()) t->text = text;
}

void ProfileLabel::fields(sky::FieldVisitor& v) {
  v.field("VALUE", value, sky::EnumNames{kValueNames, 4});
}

void ProfileLabel::update() {
  DataManager* dm = DataManager::instance(world());
  if (!dm) return;
  const PlayerData& p = dm->nowPlayer;
  if (value == ProfileValue::ChosenStage) {
    // The stored scene name is checked against the world before its number is taken.
    std::optional<int> stage = stageNumberOf(checkedStageScene(world(), p.chosenStage));
    setObjectText(object(), sky::formatN0(stage.value_or(1)));
    return;
  }
  double n = value == ProfileValue::Coins       ? p.coin
             : value == ProfileValue::StarTotal ? p.starTotal
                                                : p.totalScore;
  setObjectText(object(), sky::formatN0(n));
}
