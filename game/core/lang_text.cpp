/*
 * Puts text that depends on the profile onto screen objects. LANG_TEXT picks one of its five
 * stored strings when it starts, so a later language change shows once start runs again, for
 * example after a scene reload. PROFILE_LABEL instead reads the profile anew in each update. Both
 * write through setObjectText.
 */
#include "game/core/lang_text.h"

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/display/format.h"
#include "game/core/data_manager.h"
#include "game/core/stage_scene_name.h"

SKY_REGISTER_COMPONENT(LANG_TEXT);
SKY_REGISTER_COMPONENT(PROFILE_LABEL);

namespace {
// In the order of ProfileValue, coin 0 to ST_NUMBER_d 3. The count 4 is passed by hand in
// PROFILE_LABEL::fields and has to grow with this list.
const char* const kValueNames[] = {"coin", "STAR_TOTAL", "TOTAL_SCORE", "ST_NUMBER_d"};
}  // namespace

int profileLanguage(sky::World& world) {
  DataManager* dm = DataManager::instance(world);
  int language = dm ? dm->nowPlayer.LANGUAGE : 0;
  // A value outside 0 .. 4 counts as 0: a stored 99 (none chosen yet) gives 0, and textFor then
  // returns K_text.
  return language >= 0 && language <= 4 ? language : 0;
}

void setObjectText(sky::GameObject& object, const std::string& text) {
  if (auto* t = object.get<sky::TextMesh>()) t->text = text;
  if (auto* t = object.get<sky::UIText>()) t->text = text;
}

void LANG_TEXT::fields(sky::FieldVisitor& v) {
  v.field("K_text", K_text);
  v.field("E_text", E_text);
  v.field("J_text", J_text);
  v.field("C_text", C_text);
  v.field("T_text", T_text);
}

const std::string& LANG_TEXT::textFor(int language) const {
  switch (language) {
    case 1:
      return E_text;
    case 2:
      return J_text;
    case 3:
      return C_text;
    case 4:
      return T_text;
    default:
      return K_text;
  }
}

void LANG_TEXT::start() {
  setObjectText(object(), textFor(profileLanguage(world())));
}

void PROFILE_LABEL::fields(sky::FieldVisitor& v) {
  v.field("VALUE", VALUE, sky::EnumNames{kValueNames, 4});
}

void PROFILE_LABEL::update() {
  DataManager* dm = DataManager::instance(world());
  if (!dm) return;
  const PlayerData& p = dm->nowPlayer;
  if (VALUE == ProfileValue::ST_NUMBER_d) {
    // A remembered name that yields no stage number gives an empty optional, which is shown as 1.
    std::optional<int> stage = stageNumberOf(checkedStageScene(world(), p.ST_NUMBER_d));
    setObjectText(object(), sky::formatN0(stage.value_or(1)));
    return;
  }
  double n = VALUE == ProfileValue::coin         ? p.coin
             : VALUE == ProfileValue::STAR_TOTAL ? p.STAR_TOTAL
                                                 : p.TOTAL_SCORE;
  setObjectText(object(), sky::formatN0(n));
}
