#include "game/lobby/mission_manager.h"

#include <array>

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "engine/display/text_table.h"
#include "game/core/data_manager.h"
#include "game/core/ep_lv_manager.h"
#include "game/lobby/lobby_touch.h"
#include "game/lobby/stage_butten.h"
#include "game/lobby/stage_select.h"
#include "game/run/mission_clear.h"

SKY_REGISTER_COMPONENT(MISSION_MANAGER);

namespace {
// The cover's line for a stage whose stage before it is not cleared, and for a hard stage while
// hard mode is closed ("{0}": the stage to clear).
constexpr const char* kStageBeforeLockKey = "lobby.map.lock.stage_before";
constexpr const char* kHardModeLockKey = "lobby.map.lock.hard_mode";
}  // namespace

SecondMission secondMissionOf(int n) {
  if (n == 29 || n == 37) return {SecondMission::Protect, false};
  if (n == 18) return {SecondMission::Rescue, true};
  return {SecondMission::Default, n == 10};
}

MISSION_MANAGER* MISSION_MANAGER::instance(sky::World& world) {
  return world.instance<MISSION_MANAGER>();
}

void MISSION_MANAGER::fields(sky::FieldVisitor& v) {
  v.field("NO_STAR_PANNEL", NO_STAR_PANNEL);
  v.field("NO_STAGE_CL_TXT", NO_STAGE_CL_TXT);
  v.field("NO_STAR_TXT", NO_STAR_TXT);
  v.field("NO_STAR_NUM_TXT", NO_STAR_NUM_TXT);
  sky::numberedFields(v, "CL_MENT_", missionMarks);
  v.field("PP_NUMBER_DARK_TXT", PP_NUMBER_DARK_TXT);
  v.field("PP_NUMBER_TXT", PP_NUMBER_TXT);
  v.field("K_TALK_TXT", K_TALK_TXT);
  v.field("GIRL_FACE", GIRL_FACE);
  v.field("KING_FACE", KING_FACE);
  v.field("QUEEN_FACE", QUEEN_FACE);
  sky::numberedFields(v, "P", craftIcons, 1, {}, 2);
  sky::numberedFields(v, "MP", wingmanIcons, 1, {}, 2);
  v.field("HARD_MARK", HARD_MARK);
  v.field("COMING_TXT", COMING_TXT);
  v.field("LOCK_TXT", LOCK_TXT);
  v.field("START_COVER", START_COVER);
}

void MISSION_MANAGER::awake() {
  world().setInstance(this);
}

void MISSION_MANAGER::PP_CHANGE() {
  const std::string text = PP_NUMBER_TXT ? PP_NUMBER_TXT->text : std::string();
  for (size_t i = 0; i < craftIcons.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    setObjectActive(craftIcons[i], text == "M" + number);
    setObjectActive(wingmanIcons[i], text == "S" + number);
  }
}

void MISSION_MANAGER::showStage(STAGE_BUTTEN& button) {
  sky::World& w = world();
  shown_ = &button;
  const DataManager* dm = DataManager::instance(w);
  const EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(w);
  const int n = button.THIS_ST_NUM;

  // The missions already done.
  for (int k = 1; k <= 4; ++k)
    setObjectActive(missionMarks[static_cast<size_t>(k - 1)], button.flag(k) == 1);

  // The second mission's text, and the fourth mission's line.
  if (CLEAR_MENT_2* ment = CLEAR_MENT_2::instance(w)) {
    const SecondMission second = secondMissionOf(n);
    if (second.kind == SecondMission::Protect)
      ment->protect();
    else if (second.kind == SecondMission::Rescue)
      ment->rescue();
    else
      ment->defort();
    if (second.hideFourth) ment->CLEAR_MENT_4_HIDE();
  }

  // The craft the fourth mission asks for (tables read through checked access).
  const int mainCraft = lv ? lv->clearPpNumber(n) : 0;
  const std::string craft = mainCraft != 0 ? "M" + sky::formatN0(mainCraft)
                                           : "S" + sky::formatN0(lv ? lv->miniClearPpNumber(n) : 0);
  if (PP_NUMBER_TXT) PP_NUMBER_TXT->text = craft;
  if (PP_NUMBER_DARK_TXT) PP_NUMBER_DARK_TXT->text = craft;
  PP_CHANGE();

  // What keeps the stage closed, on the cover over the missions.
  showLock(button.lock());

  // The speaker.
  setObjectActive(GIRL_FACE, button.FACE == 0);
  setObjectActive(KING_FACE, button.FACE == 1);
  setObjectActive(QUEEN_FACE, button.FACE == 2);

  // The briefing, in the player's language (a stage beyond the tables has none).
  if (K_TALK_TXT) {
    const int language = sky::textLanguage(dm ? dm->nowPlayer.LANGUAGE : 0);
    K_TALK_TXT->text = lv ? lv->talkText(language, n) : std::string();
  }

  setObjectActive(HARD_MARK, button.hard());
  // The picture of the stage described (the chosen one's, unless a closed stage is shown).
  if (STAGE_SELECT* select = STAGE_SELECT::instance(w)) select->showPicture(button.SELECT_NAME);
  refreshStartCover();
}

void MISSION_MANAGER::showLock(const StageLock& lock) {
  // The described star panel (its text and the stars asked for) covers the missions when stars
  // are missing; the same cover says what else keeps a stage closed.
  shownLocked_ = lock.kind != StageLock::Open;
  const bool stars = lock.kind == StageLock::Stars;
  setObjectActive(NO_STAR_PANNEL, shownLocked_);
  setObjectActive(NO_STAR_TXT, stars);
  if (NO_STAR_NUM_TXT) {
    NO_STAR_NUM_TXT->object().setActive(stars);
    NO_STAR_NUM_TXT->text = sky::formatN0(stars ? lock.value : 0);
  }
  setObjectActive(COMING_TXT, lock.kind == StageLock::Coming);
  if (LOCK_TXT) {
    const bool says = lock.kind == StageLock::StageBefore || lock.kind == StageLock::HardMode;
    LOCK_TXT->object().setActive(says);
    LOCK_TXT->textKey = lock.kind == StageLock::HardMode ? kHardModeLockKey : kStageBeforeLockKey;
    LOCK_TXT->text = sky::formatN0(lock.value);
  }
}

void MISSION_MANAGER::markChosen(STAGE_BUTTEN* button) {
  chosen_ = button;
  refreshStartCover();
}

void MISSION_MANAGER::refreshStartCover() {
  setObjectActive(START_COVER, shown_ && shownLocked_ && shown_.get() != chosen_.get());
}
