/*
 * Turns the active scene's name into the numbers that a stage run scales by. On creation the
 * component registers itself, pads its tables and may fill the talk texts. EP_LEVEL then parses
 * the stage number, reads the mode from the live profile and sets the level, coin and shot
 * factors, which stay as they are until it runs again. applyStageShotFactors passes the shot
 * factors on to a gun's values.
 */
#include "game/core/ep_lv_manager.h"

#include <charconv>

#include "game/core/data_manager.h"
#include "game/core/instance_takeover.h"
#include "game/core/language_texts.h"

SKY_REGISTER_COMPONENT(EP_LV_MANAGER);

namespace {

/// Removes every occurrence of `what` from `text`.
std::string removeAll(std::string text, std::string_view what) {
  // The search resumes where the text was cut. `what` must not be empty, since an empty one would
  // be found at the same place forever.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
  return text;
}

/// The whole text as a decimal integer, or false.
bool parseStageNumber(const std::string& text, int32_t& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars accepts a minus sign but no plus, so a leading plus is stepped over here.
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, out);
  // Requiring end == last refuses trailing text such as "12b"; a number too large for int32_t is
  // refused through ec.
  return ec == std::errc() && end == last && first != last;
}

/// Entry `stage` of a factor table; 1 outside it and where the entry is not above 0.
float factorEntry(const std::vector<float>& table, int stage) {
  if (stage < 0 || static_cast<size_t>(stage) >= table.size()) return 1.f;
  const float f = table[static_cast<size_t>(stage)];
  // A NaN fails this test too and becomes 1, so EP_LEVEL can divide by the result without meeting
  // 0.
  return f > 0.f ? f : 1.f;
}

}  // namespace

void EP_LV_MANAGER::fields(sky::FieldVisitor& v) {
  v.field("COIN_SCORE_TXT", COIN_SCORE_TXT);
  v.field("TIME_SCORE_TXT", TIME_SCORE_TXT);
  v.field("EP_SCORE_TXT", EP_SCORE_TXT);
  v.field("ZZEP_SCORE_TXT", ZZEP_SCORE_TXT);
  v.field("EP_CREAT_ROTATE_NUM", EP_CREAT_ROTATE_NUM);
  v.field("minY", minY);
  v.field("maxY", maxY);
  v.field("minX", minX);
  v.field("maxX", maxX);
  v.field("M_DAMAGE", M_DAMAGE);
  v.field("M1_DAMAGE", M1_DAMAGE);
  v.field("M2_DAMAGE", M2_DAMAGE);
  v.field("TIME_SCORE", TIME_SCORE);
  v.field("EP_SCORE", EP_SCORE);
  v.field("ZZEP_SCORE", ZZEP_SCORE);
  v.field("M1_GAMAGE", M1_GAMAGE);
  v.field("MONSTER_NUM", MONSTER_NUM);
  v.field("PARANT_MCTRL", PARANT_MCTRL);
  v.field("EP_COIN_PLUS", EP_COIN_PLUS);
  v.field("EP_ENERMY_PLUS", EP_ENERMY_PLUS);
  v.field("EP_MISSLE_PLUS", EP_MISSLE_PLUS);
  v.field("EP_MISSLE_SPEED_PLUS", EP_MISSLE_SPEED_PLUS);
  v.field("CLEAR_PP_NUMBER", CLEAR_PP_NUMBER);
  v.field("MINI_CLEAR_PP_NUMBER", MINI_CLEAR_PP_NUMBER);
  v.field("THIS_TOTAL_STAR", THIS_TOTAL_STAR);
  v.field("H_THIS_TOTAL_STAR", H_THIS_TOTAL_STAR);
  v.field("shotSpeedFactors", shotSpeedFactors);
  v.field("fireRateFactors", fireRateFactors);
  v.field("hardShotSpeedFactors", hardShotSpeedFactors);
  v.field("hardFireRateFactors", hardFireRateFactors);
  v.field("shotSpeedFactor", shotSpeedFactor);
  v.field("fireIntervalFactor", fireIntervalFactor);
  v.field("COIN_SCORE", COIN_SCORE);
  v.field("K_text", K_text);
  v.field("E_text", E_text);
  v.field("J_text", J_text);
  v.field("C_text", C_text);
  v.field("T_text", T_text);
  v.field("TALK_TEXT_KEY", TALK_TEXT_KEY);
  v.field("FINAL_ST_NUM", FINAL_ST_NUM);
  v.field("FINAL_ST_NUM_float", FINAL_ST_NUM_float);
  v.field("NOW_Stage_Scene", NOW_Stage_Scene);
  v.field("FIRST_PLAY", FIRST_PLAY);
}

void EP_LV_MANAGER::awake() {
  sky::World& w = world();
  takeOverInstance(w, *this);
  // Scene data may hold shorter tables; pad them so every stage number in use has an entry.
  padStageTable(CLEAR_PP_NUMBER);
  padStageTable(MINI_CLEAR_PP_NUMBER);
  padStageTable(THIS_TOTAL_STAR);
  padStageTable(H_THIS_TOTAL_STAR);
  padStageTable(K_text);
  padStageTable(E_text);
  padStageTable(J_text);
  padStageTable(C_text);
  padStageTable(T_text);
  if (!TALK_TEXT_KEY.empty()) {
    // Must follow the padding, because K_text's length sets the count for all five tables. Entry 0
    // is left as the scene set it.
    for (size_t n = 1; n < K_text.size(); ++n) {
      const std::string key = sky::fillTextSlot(TALK_TEXT_KEY, std::to_string(n));
      fillLanguageTexts(w, key, {&K_text[n], &E_text[n], &J_text[n], &C_text[n], &T_text[n]});
    }
  }
  w.keepAcrossScenes(&object());
}

void EP_LV_MANAGER::EP_LEVEL() {
  // "A_STAGE_12" becomes "12", while a name without the prefix, such as "LOBBY", stays whole.
  NOW_Stage_Scene = removeAll(world().activeSceneName(), "A_STAGE_");
  int32_t stage = 0;
  if (NOW_Stage_Scene == "LOGO" || NOW_Stage_Scene == "LOBBY") {
    stage = 5;
  } else if (!parseStageNumber(NOW_Stage_Scene, stage)) {
    world().log("stage: scene \"" + world().activeSceneName() +
                "\" has no stage number; the stage context is unchanged");
    // By now only NOW_Stage_Scene has changed; the level, coin and shot factors still belong to
    // the previous stage.
    return;
  }
  FINAL_ST_NUM = stage;
  float x = static_cast<float>(stage);
  FINAL_ST_NUM_float = x;
  DataManager* dm = DataManager::instance(world());
  // Without a DataManager the stage counts as normal mode.
  const bool hard = dm && dm->nowPlayer.Stage_difficulty == 1;
  shotSpeedFactor = factorEntry(hard ? hardShotSpeedFactors : shotSpeedFactors, stage);
  // The table holds a rate but guns use the time between shots, hence the inverse: a rate of 2
  // gives an interval factor of 0.5.
  fireIntervalFactor = 1.f / factorEntry(hard ? hardFireRateFactors : fireRateFactors, stage);
  if (hard) {
    // Stage 7 in hard mode gives level 47 and coin factor 37. FINAL_ST_NUM stays 7, and the tables
    // above are indexed by that plain number.
    x += 40;
    FINAL_ST_NUM_float = x;
    EP_COIN_PLUS = x - 10;
  } else {
    EP_COIN_PLUS = x;
  }
  EP_ENERMY_PLUS = EP_MISSLE_PLUS = EP_MISSLE_SPEED_PLUS = x;
  world().log("레벨성공");
}

// Scales both values in place, so a second call on the same values would apply the factors twice.
void applyStageShotFactors(sky::World& world, float& speed, float& interval) {
  if (EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(world)) {
    speed *= lv->shotSpeedFactor;
    interval *= lv->fireIntervalFactor;
  }
}

const std::string& EP_LV_MANAGER::talkText(int language, int stage) const {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::string kEmpty;
  switch (language) {
    case 0:
      return stageEntry(K_text, stage);
    case 1:
      return stageEntry(E_text, stage);
    case 2:
      return stageEntry(J_text, stage);
    case 3:
      return stageEntry(C_text, stage);
    case 4:
      return stageEntry(T_text, stage);
    default:
      return kEmpty;
  }
}
