/*
 * Holds the stage's number, scaling and talk texts in one instance that outlives scene changes.
 * Awake registers it, pads the tables and fills the texts; after that deriveFromScene must run for
 * each new stage, which ScrollingRig does in its awake. It reads the scene name and the difficulty
 * and sets the factors anew. Shots take their factors through applyStageShotFactors, and talkText
 * picks a text by language and stage.
 */
#include "game/core/stage_context.h"

#include <charconv>

#include "game/core/data_manager.h"
#include "game/core/language_texts.h"
#include "game/shared/instance_takeover.h"

namespace {

/// Removes every occurrence of `what` from `text`.
std::string removeAll(std::string text, std::string_view what) {
  // The search resumes where the text was cut, since the rest has moved up to that place. `what`
  // must not be empty, or it would match there without end.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
  return text;
}

/// The whole text as a decimal integer, or false.
bool parseStageNumber(const std::string& text, int32_t& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  // std::from_chars does not accept a leading plus, so it is skipped here.
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, out);
  // The whole text must be used up: "12" passes, while "12B", an empty text and a number too large
  // for int32_t fail.
  return ec == std::errc() && end == last && first != last;
}

/// Entry `stage` of a factor table; 1 outside it and where the entry is not above 0.
float factorEntry(const std::vector<float>& table, int stage) {
  if (stage < 0 || static_cast<size_t>(stage) >= table.size()) return 1.f;
  const float f = table[static_cast<size_t>(stage)];
  // The result is above 0 in each case, which deriveFromScene needs to divide by it.
  return f > 0.f ? f : 1.f;
}

}  // namespace

void StageContext::fields(sky::FieldVisitor& v) {
  v.field("COIN_SCORE_TXT", coinScoreText);
  v.field("TIME_SCORE_TXT", timeText);
  v.field("EP_SCORE_TXT", placedEnemiesText);
  v.field("ZZEP_SCORE_TXT", specialDropsText);
  v.field("EP_CREAT_ROTATE_NUM", directionCode);
  v.field("minY", minY);
  v.field("maxY", maxY);
  v.field("minX", minX);
  v.field("maxX", maxX);
  v.field("M_DAMAGE", mainGunDamage);
  v.field("M1_DAMAGE", wingmanTypeGunDamage);
  v.field("M2_DAMAGE", wingmanGunDamage);
  v.field("TIME_SCORE", elapsedTime);
  v.field("EP_SCORE", placedEnemies);
  v.field("ZZEP_SCORE", specialDrops);
  v.field("M1_GAMAGE", unusedDamage);
  v.field("MONSTER_NUM", kills);
  v.field("PARANT_MCTRL", unusedRig);
  v.field("EP_COIN_PLUS", coinFactor);
  v.field("EP_ENERMY_PLUS", enemyEnergyScale);
  v.field("EP_MISSLE_PLUS", enemyDamageScale);
  v.field("EP_MISSLE_SPEED_PLUS", shotSpeedScale);
  v.field("CLEAR_PP_NUMBER", featuredCraft);
  v.field("MINI_CLEAR_PP_NUMBER", featuredWingman);
  v.field("THIS_TOTAL_STAR", starsToOpen);
  v.field("H_THIS_TOTAL_STAR", hardStarsToOpen);
  v.field("shotSpeedFactors", shotSpeedFactors);
  v.field("fireRateFactors", fireRateFactors);
  v.field("hardShotSpeedFactors", hardShotSpeedFactors);
  v.field("hardFireRateFactors", hardFireRateFactors);
  v.field("toughnessFactors", toughnessFactors);
  v.field("hardToughnessFactors", hardToughnessFactors);
  v.field("hitFactors", hitFactors);
  v.field("hardHitFactors", hardHitFactors);
  v.field("shotSpeedFactor", shotSpeedFactor);
  v.field("fireIntervalFactor", fireIntervalFactor);
  v.field("toughnessFactor", toughnessFactor);
  v.field("hitFactor", hitFactor);
  v.field("COIN_SCORE", coinScore);
  v.field("K_text", koreanText);
  v.field("E_text", englishText);
  v.field("J_text", japaneseText);
  v.field("C_text", simplifiedChineseText);
  v.field("T_text", traditionalChineseText);
  v.field("TALK_TEXT_KEY", talkTextKey);
  v.field("FINAL_ST_NUM", stageNumber);
  v.field("FINAL_ST_NUM_float", stageLevel);
  v.field("NOW_Stage_Scene", stageScene);
  v.field("FIRST_PLAY", firstPlay);
}

void StageContext::awake() {
  sky::World& w = world();
  takeOverInstance(w, *this);
  // Scene data may hold shorter tables; pad them so every stage number in use has an entry.
  padStageTable(featuredCraft);
  padStageTable(featuredWingman);
  padStageTable(starsToOpen);
  padStageTable(hardStarsToOpen);
  padStageTable(koreanText);
  padStageTable(englishText);
  padStageTable(japaneseText);
  padStageTable(simplifiedChineseText);
  padStageTable(traditionalChineseText);
  if (!talkTextKey.empty()) {
    // Entry 0 gets no text. The count comes from the Korean table but indexes all five, so the
    // others must be at least as long; the padding above has to come first.
    for (size_t n = 1; n < koreanText.size(); ++n) {
      const std::string key = sky::fillTextSlot(talkTextKey, std::to_string(n));
      fillLanguageTexts(w, key,
                        {&koreanText[n], &englishText[n], &japaneseText[n],
                         &simplifiedChineseText[n], &traditionalChineseText[n]});
    }
  }
  w.keepAcrossScenes(&object());
}

// Sets the stage values from the active scene's name. "A_STAGE_12" leaves "12": on normal
// difficulty the level, the coin factor and the three scales are all 12; on hard the level and
// scales are 52 and the coin factor is 42. Each value is assigned afresh, so repeated calls do not
// add up.
void StageContext::deriveFromScene() {
  stageScene = removeAll(world().activeSceneName(), "A_STAGE_");
  int32_t stage = 0;
  if (stageScene == "LOGO" || stageScene == "LOBBY") {
    // The logo and lobby scenes have no number and count as stage 5.
    stage = 5;
  } else if (!parseStageNumber(stageScene, stage)) {
    world().log("stage: scene \"" + world().activeSceneName() +
                "\" has no stage number; the stage context is unchanged");
    // Only `stageScene` has changed by now; the number and factors stay those of the stage before.
    return;
  }
  stageNumber = stage;
  float x = static_cast<float>(stage);
  stageLevel = x;
  DataManager* dm = DataManager::instance(world());
  // Without a DataManager the stage counts as normal.
  const bool hard = dm && dm->nowPlayer.difficulty == 1;
  // The tables are indexed by the plain stage number; the 40 added for hard below does not shift
  // the entry, as hard has tables of its own.
  shotSpeedFactor = factorEntry(hard ? hardShotSpeedFactors : shotSpeedFactors, stage);
  // The table holds rates but shots need the time between them, hence the reciprocal: a rate of
  // 1.25 gives an interval factor of 0.8.
  fireIntervalFactor = 1.f / factorEntry(hard ? hardFireRateFactors : fireRateFactors, stage);
  toughnessFactor = factorEntry(hard ? hardToughnessFactors : toughnessFactors, stage);
  hitFactor = factorEntry(hard ? hardHitFactors : hitFactors, stage);
  if (hard) {
    x += 40;
    stageLevel = x;
    coinFactor = x - 10;
  } else {
    coinFactor = x;
  }
  enemyEnergyScale = enemyDamageScale = shotSpeedScale = x;
  world().log("레벨성공");
}

// Scales the caller's values in place, so it must run once per fresh pair; a second call would
// apply the factors twice. With factors 1.2 and 0.8, speed 10 becomes 12 and interval 0.5 becomes
// 0.4. Without a stage context both stay as they are.
void applyStageShotFactors(sky::World& world, float& speed, float& interval) {
  if (StageContext* lv = StageContext::instance(world)) {
    speed *= lv->shotSpeedFactor;
    interval *= lv->fireIntervalFactor;
  }
}

const std::string& StageContext::talkText(int language, int stage) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kEmpty;
  // The numbers follow the order in which awake passes the tables to fillLanguageTexts; other
  // language numbers give an empty text.
  switch (language) {
    case 0:
      return stageEntry(koreanText, stage);
    case 1:
      return stageEntry(englishText, stage);
    case 2:
      return stageEntry(japaneseText, stage);
    case 3:
      return stageEntry(simplifiedChineseText, stage);
    case 4:
      return stageEntry(traditionalChineseText, stage);
    default:
      return kEmpty;
  }
}
