#include "game/lobby/mission_panel.h"

#include <array>

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "engine/display/text_table.h"
#include "game/core/data_manager.h"
#include "game/core/stage_context.h"
#include "game/lobby/lobby_touch.h"
#include "game/lobby/practice_offer.h"
#include "game/lobby/stage_button.h"
#include "game/lobby/stage_choice.h"
#include "game/run/stage_clear.h"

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

MissionPanel* MissionPanel::instance(sky::World& world) {
  return world.instance<MissionPanel>();
}

void MissionPanel::fields(sky::FieldVisitor& v) {
  v.field("NO_STAR_PANNEL", starsCover);
  v.field("NO_STAGE_CL_TXT", unusedText);
  v.field("NO_STAR_TXT", starsNeededLabel);
  v.field("NO_STAR_NUM_TXT", starsNeededText);
  sky::numberedFields(v, "CL_MENT_", missionMarks);
  v.field("PP_NUMBER_DARK_TXT", featuredCraftShadow);
  v.field("PP_NUMBER_TXT", featuredCraftText);
  v.field("K_TALK_TXT", briefingText);
  v.field("GIRL_FACE", girlFace);
  v.field("KING_FACE", kingFace);
  v.field("QUEEN_FACE", queenFace);
  sky::numberedFields(v, "P", craftIcons, 1, {}, 2);
  sky::numberedFields(v, "MP", wingmanIcons, 1, {}, 2);
  v.field("HARD_MARK", hardModeMark);
  v.field("COMING_TXT", comingSoonText);
  v.field("LOCK_TXT", lockText);
  v.field("START_COVER", startCover);
}

void MissionPanel::awake() {
  world().setInstance(this);
}

void MissionPanel::showFeaturedCraftIcon() {
  const std::string text = featuredCraftText ? featuredCraftText->text : std::string();
  for (size_t i = 0; i < craftIcons.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    setObjectActive(craftIcons[i], text == "M" + number);
    setObjectActive(wingmanIcons[i], text == "S" + number);
  }
}

void MissionPanel::showStage(StageButton& button) {
  sky::World& w = world();
  shown_ = &button;
  const DataManager* dm = DataManager::instance(w);
  const StageContext* lv = StageContext::instance(w);
  const int n = button.stageNumber;

  // The missions already done.
  for (int k = 1; k <= 4; ++k)
    setObjectActive(missionMarks[static_cast<size_t>(k - 1)], button.flag(k) == 1);

  // The second mission's text, and the fourth mission's line.
  if (StarTwoMissionText* ment = StarTwoMissionText::instance(w)) {
    const SecondMission second = secondMissionOf(n);
    if (second.kind == SecondMission::Protect)
      ment->protect();
    else if (second.kind == SecondMission::Rescue)
      ment->rescue();
    else
      ment->showUsualMission();
    if (second.hideFourth) ment->hideFourthMissionLine();
  }

  // The craft the fourth mission asks for (tables read through checked access).
  const int mainCraft = lv ? lv->clearPpNumber(n) : 0;
  const std::string craft = mainCraft != 0 ? "M" + sky::formatN0(mainCraft)
                                           : "S" + sky::formatN0(lv ? lv->miniClearPpNumber(n) : 0);
  if (featuredCraftText) featuredCraftText->text = craft;
  if (featuredCraftShadow) featuredCraftShadow->text = craft;
  showFeaturedCraftIcon();

  // What keeps the stage closed, on the cover over the missions.
  showLock(button.lock());

  // The speaker.
  setObjectActive(girlFace, button.speaker == 0);
  setObjectActive(kingFace, button.speaker == 1);
  setObjectActive(queenFace, button.speaker == 2);

  // The briefing, in the player's language (a stage beyond the tables has none).
  if (briefingText) {
    const int language = sky::textLanguage(dm ? dm->nowPlayer.language : 0);
    briefingText->text = lv ? lv->talkText(language, n) : std::string();
  }

  setObjectActive(hardModeMark, button.hard());
  // The picture of the stage described (the chosen one's, unless a closed stage is shown).
  if (StageChoice* select = StageChoice::instance(w)) select->showPicture(button.stageName);
  // A boss stage already cleared may be practised.
  if (PracticeOffer* practice = PracticeOffer::instance(w)) practice->showStage(button);
  refreshStartCover();
}

void MissionPanel::showLock(const StageLock& lock) {
  // The described star panel (its text and the stars asked for) covers the missions when stars
  // are missing; the same cover says what else keeps a stage closed.
  shownLocked_ = lock.kind != StageLock::Open;
  const bool stars = lock.kind == StageLock::Stars;
  setObjectActive(starsCover, shownLocked_);
  setObjectActive(starsNeededLabel, stars);
  if (starsNeededText) {
    starsNeededText->object().setActive(stars);
    starsNeededText->text = sky::formatN0(stars ? lock.value : 0);
  }
  setObjectActive(comingSoonText, lock.kind == StageLock::Coming);
  if (lockText) {
    const bool says = lock.kind == StageLock::StageBefore || lock.kind == StageLock::HardMode;
    lockText->object().setActive(says);
    lockText->textKey = lock.kind == StageLock::HardMode ? kHardModeLockKey : kStageBeforeLockKey;
    lockText->text = sky::formatN0(lock.value);
  }
}

void MissionPanel::markChosen(StageButton* button) {
  chosen_ = button;
  refreshStartCover();
}

void MissionPanel::refreshStartCover() {
  setObjectActive(startCover, shown_ && shownLocked_ && shown_.get() != chosen_.get());
}
