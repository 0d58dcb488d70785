/*
 * Carries a won stage from the panel's first activation to the stop of time. Activation latches
 * the result, pays the coins into the profile in memory and copies the star flags, star total and
 * highest cleared stage into working fields. The award routine then works on those fields, writes
 * the results back, saves and decides whether the next stage is open. The unlocked craft must be
 * shown before the award, which raises the highest cleared stage that the show compares against.
 * Apart from this flow, a text component picks the wording of a mission line by the profile's
 * language.
 */
#include "game/run/stage_clear.h"

#include <array>

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "game/core/language_texts.h"
#include "game/core/stage_context.h"
#include "game/enemies/end_volume.h"
#include "game/player/steering.h"
#include "game/presentation/speaker_lines.h"
#include "game/run/practice_run.h"
#include "game/run/run_result.h"

namespace {

/// Place of the result panel in front of the stage camera.
constexpr sky::Vec3 kPanelOffset{0.f, -0.44f, 9.7f};
/// Game seconds from the award to the stop of time.
constexpr float kStopDelay = 3.f;

// An empty reference is skipped, so callers can switch optional panel parts without testing them
// first.
void setActive(const sky::ObjRef& o, bool on) {
  if (o) o->setActive(on);
}

/// Star flag `k` (1 .. 4) of `stage` in the profile's current mode; 0 outside the arrays.
int32_t starFlag(const PlayerData& p, int k, bool hard, int stage) {
  const std::vector<int32_t>* a = p.starArray(k, hard);
  return a ? stageEntry(*a, stage) : 0;
}

/// Records star `k` of `stage`; a stage outside the arrays is not recorded (and logged).
void setStarFlag(sky::World& w, PlayerData& p, int k, bool hard, int stage) {
  std::vector<int32_t>* a = p.starArray(k, hard);
  if (!a || !setStageEntry(*a, stage, 1))
    w.log("MISSION_CLEAR: stage " + std::to_string(stage) + " lies outside the star arrays");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// GET_TR

void UnlockedCraftShow::fields(sky::FieldVisitor& v) {
  // The strings are the names under which the visitor sees the members. A member can be renamed
  // freely, but a changed string no longer matches data stored under the old one.
  v.field("PP02", craft2Model);
  v.field("PP03", craft3Model);
  v.field("PP04", craft4Model);
  v.field("PP05", craft5Model);
  v.field("PP07", craft7Model);
  v.field("PP08", craft8Model);
  v.field("PP10", craft10Model);
  v.field("PP11", craft11Model);
  v.field("MINI_PP02", wingman2Model);
  v.field("MINI_PP03", wingman3Model);
  v.field("MINI_PP04", wingman4Model);
  v.field("MINI_PP05", wingman5Model);
  v.field("MINI_PP08", wingman8Model);
  v.field("MINI_PP09", wingman9Model);
  v.field("MINI_PP10", wingman10Model);
  v.field("MINI_PP11", wingman11Model);
  v.field("START_FINAL_NUM", clearedAtShow);
  v.field("SHOW_WITH_MODEL", showWithModel);
  v.field("HIDE_WITH_MODEL", hideWithModel);
}

// Craft and wingmen alternate along the stages, but neither the steps nor the numbers follow a
// formula: stage 53 gives craft 7 and stage 60 wingman 8. The result points into this component,
// so it must not be kept beyond the component's life. A null result means the stage has no entry,
// while a non-null one may still refer to an empty template.
const sky::TemplateRef* UnlockedCraftShow::modelForStage(int stage) const {
  switch (stage) {
    case 5:
      return &craft2Model;
    case 10:
      return &wingman2Model;
    case 15:
      return &craft3Model;
    case 20:
      return &wingman3Model;
    case 26:
      return &craft4Model;
    case 32:
      return &wingman4Model;
    case 39:
      return &craft5Model;
    case 46:
      return &wingman5Model;
    case 53:
      return &craft7Model;
    case 60:
      return &wingman8Model;
    case 67:
      return &craft8Model;
    case 74:
      return &wingman9Model;
    case 82:
      return &craft10Model;
    case 90:
      return &wingman10Model;
    case 100:
      return &craft11Model;
    case 109:
      return &wingman11Model;
    default:
      return nullptr;
  }
}

void UnlockedCraftShow::showUnlockedCraft() {
  DataManager* dm = DataManager::instance(world());
  if (!dm) return;
  const PlayerData& p = dm->nowPlayer;
  clearedAtShow = p.highestCleared;
  // The number comes from the stage chosen in the profile, not from the active scene's name as in
  // StageClear. A choice without a readable number shows nothing.
  const std::optional<int> n = stageNumberOfScene(p.chosenStage);
  if (!n) return;
  const sky::TemplateRef* model = modelForStage(*n);
  if (!model || !*model) return;
  // Just a first clear shows the model. With stage 10 chosen and 9 as the highest cleared, 9 < 10
  // shows wingman 2; on a replay 10 < 10 fails and the panel keeps its usual look.
  if (p.highestCleared < *n) showDisplayModel(*model->get());
}

void UnlockedCraftShow::showDisplayModel(sky::Template& craft) {
  // NOTE: the unlock tables name the playable craft templates. A live copy would fly, fire and
  // answer to the craft's name, so the copy is made inside an inactive holder (nothing of it
  // runs yet) and stripped to its look before the holder shows.
  sky::World& w = world();
  sky::GameObject* holder = w.create("UNLOCKED_CRAFT", &object());
  holder->setActive(false);
  sky::GameObject* copy = w.spawn(craft, object().position(), object().rotation(), holder);
  copy->setName("UNLOCKED_CRAFT_MODEL");
  // An explicit stack walks the whole copy, root included, because renderers and behaviour may sit
  // at any depth.
  std::vector<sky::GameObject*> stack{copy};
  while (!stack.empty()) {
    sky::GameObject* o = stack.back();
    stack.pop_back();
    for (sky::GameObject* c : o->children()) stack.push_back(c);
    for (sky::Component* c : o->components()) {
      // Mesh and sprite renderers are kept and moved to the interface's sorting layer; every other
      // component is destroyed. A further kind of renderer would need its own branch here, or it
      // would vanish from the model.
      if (auto* mesh = dynamic_cast<sky::MeshRenderer*>(c)) {
        mesh->sortingLayer = sky::kInterfaceSortingLayer;
      } else if (auto* sprite = dynamic_cast<sky::SpriteRenderer*>(c)) {
        sprite->sortingLayer = sky::kInterfaceSortingLayer;
      } else {
        w.destroy(c);
      }
    }
  }
  // The swap waits until a copy exists, so the early returns in showUnlockedCraft leave both
  // objects as they were.
  setActive(showWithModel, true);
  setActive(hideWithModel, false);
  // Removed components never get their creation calls, so the look can show at once.
  holder->setActive(true);
}

// ---------------------------------------------------------------------------------------------
// MISSION_CLEAR

void StageClear::fields(sky::FieldVisitor& v) {
  v.field("GET_TR", unlockShow);
  v.field("POUSE", unusedPauseButton);
  v.field("STAR_TOTAL", starTotal);
  v.field("PN", relay);
  v.field("CLEAR_PP", unusedFeaturedCraft);
  v.field("MINI_CLEAR_PP", unusedFeaturedWingman);
  v.field("PP_NUMBER_TXT", featuredCraftText);
  v.field("PP_NUMBER_DARK_TXT", featuredCraftShadow);
  v.field("MINI_PP", unusedWingman);
  v.field("COIN_MANAGER", stageClock);
  v.field("COIN_PLUS_TXT", coinsWonText);
  v.field("COIN_TOTAL", coinBalance);
  v.field("Coin_EDIT", multiplyCoins);
  v.field("COIN_EDIT_NUMBER", coinFactor);
  v.field("FINAL_ST_NUM", stageNumber);
  v.field("FINAL_NUM", highestCleared);
  v.field("NEXT_BUTTON", nextButton);
  v.field("MISSION_CLEAR_IMG", clearBanner);
  v.field("gg", gg);
  v.field("PE", craftEnergy);
  v.field("EE", endVolume);
  v.field("EE_1", secondEndVolume);
  v.field("PE_ENERGY", unusedEnergy);
  v.field("EE_COUNT", endCount);
  v.field("EE_COUNT_1", secondEndCount);
  sky::numberedFields(v, "ST_CLEAR_", starIcons);
  sky::numberedFields(v, "ST_CLEAR_", starFlags, 1, "_NUMBER");
  sky::numberedFields(v, "H_ST_CLEAR_", hardStarFlags, 1, "_NUMBER");
  v.field("NOW_Stage_NUMBER_TXT", stageNumberText);
  v.field("NOW_Stage_Scene", stageScene);
  v.field("NEXT_Stage_Scene", nextStageScene);
  v.field("PARANT_MCTRL", unusedRig);
  v.field("REPLAY", unusedReplay);
  v.field("NEXT_STGAGE", unusedNextStage);
  v.field("LOBBY_STGAGE", unusedLobbyStage);
  v.field("FACE", speaker);
  v.field("K_TALK_TXT", briefingText);
  v.field("GIRL_FACE", girlFace);
  v.field("KING_FACE", kingFace);
  v.field("QUEEN_FACE", queenFace);
  v.field("M_CL_MENT", clearText);
  v.field("Post", postCamera);
  v.field("NO_TOUCH_BUTTON", noTouchOverlay);
  v.field("COIN_COLLECTED_TXT", coinsCollectedText);
}

void StageClear::onEnable() {
  if (shown_) return;  // the activation runs once per scene
  sky::World& w = world();
  // One result per run: a game over that came first keeps the stage lost.
  if (gameOverShown(w)) {
    object().setActive(false);
    return;
  }
  shown_ = true;
  latchRunResult(*this);
  DataManager* dm = DataManager::instance(w);
  StageContext* lv = StageContext::instance(w);

  // A practice flight pays, awards and saves nothing: its result is the practice time.
  practice_ = PracticeRun::current(w) != nullptr;
  if (unlockShow && !practice_) unlockShow->showUnlockedCraft();
  if (sky::GameObject* ctrl = find("PLAYER_CTRL"))
    if (Steering* pc = ctrl->get<Steering>()) pc->liftedTimeScale = 1.f;
  unusedPauseButton = find("POUSE");
  setActive(unusedPauseButton, false);

  // This holds the bare remainder, "12" for "A_STAGE_12", so it cannot be passed to loadScene as
  // it stands. ResultButton's field of the same name holds a full scene name.
  stageScene = stripStagePrefix(w.activeSceneName());
  // When the name has no number, stageNumber keeps the value it had, and the rest of the
  // activation works with that.
  if (std::optional<int> n = stageNumberOfScene(w.activeSceneName())) {
    stageNumber = *n;
  } else {
    w.log("MISSION_CLEAR: scene \"" + w.activeSceneName() + "\" has no stage number");
  }
  if (stageNumberText) stageNumberText->text = sky::formatN0(stageNumber);

  // The balance must be read before the payment: payRunCoins adds to it and then overwrites the
  // profile's coins with the sum. A score of 100 with coin factor 0 and no multiplier pays 90, so
  // a balance of 500 becomes 590. Without this line the player's coins would be replaced by an
  // outdated balance plus the pay.
  if (dm) coinBalance = dm->nowPlayer.coin;
  if (sky::GameObject* pn = find("PP_NOMAL")) relay = pn->get<ChosenCraftRelay>();

  if (lv) {
    // A main number of 0 means that the stage features a wingman instead. Main number 3 reads
    // "M3"; main 0 with wingman number 2 reads "S2".
    const int32_t main = lv->clearPpNumber(stageNumber);
    const std::string label = main != 0 ? "M" + sky::formatN0(main)
                                        : "S" + sky::formatN0(lv->miniClearPpNumber(stageNumber));
    if (featuredCraftText) featuredCraftText->text = label;
    if (featuredCraftShadow) featuredCraftShadow->text = label;
  }

  // One save of the stage end: phaseOne, started below in this same frame, saves the coins
  // with the stars, so the file never holds the one without the other.
  if (!practice_)
    coins_ = payRunCoins(w, multiplyCoins, coinFactor, coinBalance, SavePaidCoins::WithTheResult);
  // The line remembers its last figures, which start as NaN and so differ from any number. This
  // first call therefore writes both labels, even when a practice flight leaves the coins at zero.
  coinLine_.show(w, coins_, coinsCollectedText.get(), coinsWonText.get());

  if (dm) {
    const PlayerData& p = dm->nowPlayer;
    const bool hard = p.difficulty == 1;
    starTotal = p.starTotal;
    if (hard && clearText) clearText->color = kHardModeTint;
    // The four working flags hold the entries of the mode being played, normal or hard, so the
    // award can test them without asking for the mode again.
    starFlags[0] = starFlag(p, 1, hard, stageNumber);
    starFlags[1] = starFlag(p, 2, hard, stageNumber);
    starFlags[2] = starFlag(p, 3, hard, stageNumber);
    starFlags[3] = starFlag(p, 4, hard, stageNumber);
    highestCleared = p.highestCleared;
  }

  unusedRig = find("Main Camera");
  // An end volume assigned in the scene data is replaced when an object of this name exists, and
  // kept when none does.
  if (sky::GameObject* e = find("EP_END")) endVolume = e->get<::EndVolume>();
  if (sky::GameObject* e = find("EP_END_1")) secondEndVolume = e->get<::EndVolume>();

  if (unusedRig) {
    // As a child of the camera, the panel keeps its place in view while the camera scrolls. If no
    // camera is found, it stays where it stood.
    object().setParent(unusedRig.get(), true);
    object().setLocalPosition(kPanelOffset);
  }

  // The award reads the stage number, the relay, the working flags and both end volumes, so it can
  // start only after they have been filled above.
  startRoutine(&StageClear::phaseOne);

  // The portraits exclude each other; a speaker value other than 0, 1 or 2 hides all three.
  setActive(girlFace, speaker == 0);
  setActive(kingFace, speaker == 1);
  setActive(queenFace, speaker == 2);
  // The portrait's own words: the King does not cheer the player on.
  if (briefingText) briefingText->textKey = clearLineKey(speaker, stageNumber);

  // The camera's post-processing effect is the scene-wide post-processing pass.
  w.render().postProcessing = false;
  // This has to follow the move to the camera, since the overlay takes over the panel's final y
  // and z.
  if (noTouchOverlay) moveOverlayOutOfSight(*noTouchOverlay, object().position());
}

// Everything before the wait runs without suspending, so no other routine can see a half-written
// award. Without a profile, or on a practice flight, the routine just shows the banner, hides the
// joystick and stops time.
sky::Routine StageClear::phaseOne() {
  sky::World& w = world();
  DataManager* dm = DataManager::instance(w);
  StageContext* lv = StageContext::instance(w);
  if (dm && !practice_) {
    PlayerData& p = dm->nowPlayer;
    const bool hard = p.difficulty == 1;
    const int stage = stageNumber;
    // Replaying an early stage must not lower the record: with 12 as the highest, stage 7 changes
    // nothing and stage 13 raises it to 13.
    if (highestCleared < stage) p.highestCleared = stage;

    sky::GameObject* model = find("PLAYER_PLANE_0(Clone)");
    craftEnergy = model ? model->get<CraftEnergy>() : nullptr;
    // A missing end volume counts as no missed enemies, so a stage with one volume, or none, can
    // still meet the condition below.
    endCount = endVolume ? endVolume->missedEnemies : 0;
    secondEndCount = secondEndVolume ? secondEndVolume->missedEnemies : 0;

    // NOTE: each star's working flag is set once the star is recorded, so a repeated award run
    // (a start volume touching the panel) shows it again without counting it twice.
    if (starFlags[0] == 0) {
      starTotal += 1;
      setStarFlag(w, p, 1, hard, stage);
      starFlags[0] = 1;
    }
    if ((endCount <= 0 && secondEndCount <= 0) || starFlags[1] == 1) {
      setStarFlag(w, p, 2, hard, stage);
      starFlags[1] = 1;
      setActive(starIcons[1], true);
    }
    // A craft model that is gone counts as not at full energy.
    const bool fullEnergy = craftEnergy && craftEnergy->energy == craftEnergy->fullEnergy;
    // A star held from an earlier run is recorded and shown again even if this run missed the
    // condition, but it adds to the total only while its flag is 0. A total of 40 becomes 41 for a
    // new star and stays 40 for a held one.
    if (fullEnergy || starFlags[2] == 1) {
      if (starFlags[2] == 0) starTotal += 1;
      setStarFlag(w, p, 3, hard, stage);
      starFlags[2] = 1;
      setActive(starIcons[2], true);
    }
    // Flying either the stage's main craft or its wingman is enough. Without the stage context or
    // the relay the star cannot be newly earned, though one already held still shows.
    const bool featured = lv && relay &&
                          (lv->clearPpNumber(stage) == relay->craftNumber ||
                           lv->miniClearPpNumber(stage) == relay->wingmanNumber);
    if (featured || starFlags[3] == 1) {
      if (starFlags[3] == 0) starTotal += 1;
      setStarFlag(w, p, 4, hard, stage);
      starFlags[3] = 1;
      setActive(starIcons[3], true);
    }
    p.starTotal = starTotal;
    dm->saveProfile();

    setActive(clearBanner, true);

    // Next-stage gate; a next stage beyond the threshold tables, or one that is no built scene,
    // stays locked.
    const int next = stage + 1;
    if (nextButton && lv) {
      // The tables are indexed by stage number, so their size is the first number they do not
      // cover. With 110 entries, clearing stage 109 asks for 110 and the next stage counts as
      // unknown. In hard mode both tables must reach that far.
      const bool known = next >= 0 && static_cast<size_t>(next) < lv->starsToOpen.size() &&
                         (!hard || static_cast<size_t>(next) < lv->hardStarsToOpen.size()) &&
                         w.hasScene(stageSceneName(next));
      bool locked = !known || starTotal < lv->thisTotalStar(next);
      // Hard mode has to meet both thresholds. With 30 stars, a normal threshold of 28 and a hard
      // one of 35, the stage stays locked.
      if (hard && starTotal < lv->hThisTotalStar(next)) locked = true;
      // The button is only switched off here, never on, so it has to be active beforehand to
      // appear for an open stage.
      if (locked) nextButton->setActive(false);
    }
  } else {
    setActive(clearBanner, true);
  }

  // This stands outside the award branch so that practice flights lose the joystick as well.
  if (sky::GameObject* joystick = find("Joystick Background")) joystick->setActive(false);

  co_await sky::wait(kStopDelay);
  // From here on, waits that count game time stand still until something raises the scale again,
  // as ResultButton does on a tap.
  w.setTimeScale(0.f);
}

// A contact before the panel has run is ignored. A later one repeats the award alone: the coins
// are paid in onEnable, so they are not paid twice.
void StageClear::onContactEnter(sky::GameObject& other) {
  if (shown_ && other.compareTag("EP_START")) startRoutine(&StageClear::phaseOne);
}

void StageClear::update() {
  // The paid figure can still change after activation, when a rewarded viewing pays out: 90
  // becomes 180. Checking each frame picks this up, and the labels are rewritten only when a
  // figure differs.
  if (shown_) coinLine_.show(world(), coins_, coinsCollectedText.get(), coinsWonText.get());
}

// ---------------------------------------------------------------------------------------------
// CLEAR_MENT_2

StarTwoMissionText* StarTwoMissionText::instance(sky::World& world) {
  return world.instance<StarTwoMissionText>();
}

void StarTwoMissionText::fields(sky::FieldVisitor& v) {
  v.field("K_text", koreanText);
  v.field("E_text", englishText);
  v.field("J_text", japaneseText);
  v.field("C_text", simplifiedChineseText);
  v.field("T_text", traditionalChineseText);
  v.field("K_protect_text", koreanProtectText);
  v.field("E_protect_text", englishProtectText);
  v.field("J_protect_text", japaneseProtectText);
  v.field("C_protect_text", simplifiedChineseProtectText);
  v.field("T_protect_text", traditionalChineseProtectText);
  v.field("K_rescue_text", koreanRescueText);
  v.field("E_rescue_text", englishRescueText);
  v.field("J_rescue_text", japaneseRescueText);
  v.field("C_rescue_text", simplifiedChineseRescueText);
  v.field("T_rescue_text", traditionalChineseRescueText);
  v.field("SS", gunState);
  v.field("TEXT_KEY", textKey);
  v.field("PROTECT_KEY", protectKey);
  v.field("RESCUE_KEY", rescueKey);
  v.field("CLEAR_MENT_2_TXT", missionText);
  v.field("CLEAR_MENT_2_DARK_TXT", missionShadowText);
  v.field("CLEAR_MENT_4_DARK_TXT", fourthMissionLine);
}

void StarTwoMissionText::awake() {
  // The newest component wins. An older one is destroyed together with its whole object, and then
  // this one takes over the registration.
  StarTwoMissionText* registered = instance(world());
  if (registered && registered != this) world().destroy(&registered->object());
  world().setInstance(this);
  const sky::World& w = world();
  // An empty key leaves the five texts as the scene data set them; this holds for each of the
  // three groups. The order of the list must stay Korean, English, Japanese, simplified,
  // traditional Chinese.
  if (!textKey.empty())
    fillLanguageTexts(w, textKey,
                      {&koreanText, &englishText, &japaneseText, &simplifiedChineseText,
                       &traditionalChineseText});
  if (!protectKey.empty())
    fillLanguageTexts(w, protectKey,
                      {&koreanProtectText, &englishProtectText, &japaneseProtectText,
                       &simplifiedChineseProtectText, &traditionalChineseProtectText});
  if (!rescueKey.empty())
    fillLanguageTexts(w, rescueKey,
                      {&koreanRescueText, &englishRescueText, &japaneseRescueText,
                       &simplifiedChineseRescueText, &traditionalChineseRescueText});
}

void StarTwoMissionText::show(const std::string& k, const std::string& e, const std::string& j,
                              const std::string& c, const std::string& t) {
  // The position in this array is the profile's language number, so the order must not change: 3
  // picks the simplified Chinese text, while -1 or 7 falls back to the Korean one at 0. A missing
  // profile also gives 0.
  const std::array<const std::string*, 5> texts{&k, &e, &j, &c, &t};
  DataManager* dm = DataManager::instance(world());
  int language = dm ? dm->nowPlayer.language : 0;
  if (language < 0 || language > 4) language = 0;  // no language chosen yet: the first one
  const std::string& text = *texts[static_cast<size_t>(language)];
  if (missionText) missionText->text = text;
  if (missionShadowText) missionShadowText->text = text;
}

// This and the two variants below each set the fourth line explicitly, so they can follow one
// another in any order: protect after rescue brings the line back.
void StarTwoMissionText::showUsualMission() {
  show(koreanText, englishText, japaneseText, simplifiedChineseText, traditionalChineseText);
  setActive(fourthMissionLine, true);
}

void StarTwoMissionText::protect() {
  show(koreanProtectText, englishProtectText, japaneseProtectText, simplifiedChineseProtectText,
       traditionalChineseProtectText);
  setActive(fourthMissionLine, true);
}

void StarTwoMissionText::rescue() {
  show(koreanRescueText, englishRescueText, japaneseRescueText, simplifiedChineseRescueText,
       traditionalChineseRescueText);
  hideFourthMissionLine();
}

void StarTwoMissionText::hideFourthMissionLine() {
  setActive(fourthMissionLine, false);
}

std::span<const sky::NamedRoutine<StageClear>> StageClear::routines() {
  // The list is static because the returned span only points to it; a local array would be gone
  // once the call returns.
  static const sky::NamedRoutine<StageClear> kList[] = {{"Paten1", &StageClear::phaseOne}};
  return kList;
}
