/*
 * Ends a won run. Enabling the panel first gives way to an earlier game over, then pays the coins
 * and copies the stage number, star flags and totals out of the profile. The award routine works
 * on those copies, writes the results back, saves, decides on the next-stage button and finally
 * stops time. A start volume can run the award again, which is why the copies stay in the panel's
 * fields between runs. The unlock display is called from the activation, while the mission text
 * component works separately and only shares the profile's language setting.
 */
#include "game/run/mission_clear.h"

#include <array>

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "game/core/ep_lv_manager.h"
#include "game/core/language_texts.h"
#include "game/enemies/ep_end.h"
#include "game/player/pp_ctrl.h"
#include "game/presentation/speaker_lines.h"
#include "game/run/run_result.h"

SKY_REGISTER_COMPONENT(GET_TR);
SKY_REGISTER_COMPONENT(MISSION_CLEAR);
SKY_REGISTER_COMPONENT(CLEAR_MENT_2);

namespace {

/// Place of the result panel in front of the stage camera.
constexpr sky::Vec3 kPanelOffset{0.f, -0.44f, 9.7f};
/// Game seconds from the award to the stop of time.
constexpr float kStopDelay = 3.f;

void setActive(const sky::ObjRef& o, bool on) {
  // An unset reference is skipped, so callers can pass optional scene objects without testing
  // them.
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
  // Writing 1 over 1 leaves the array as it was, so a repeated award may call this again. The star
  // total is a separate count kept by the caller.
  if (!a || !setStageEntry(*a, stage, 1))
    w.log("MISSION_CLEAR: stage " + std::to_string(stage) + " lies outside the star arrays");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// GET_TR

void GET_TR::fields(sky::FieldVisitor& v) {
  v.field("PP02", PP02);
  v.field("PP03", PP03);
  v.field("PP04", PP04);
  v.field("PP05", PP05);
  v.field("PP07", PP07);
  v.field("PP08", PP08);
  v.field("PP10", PP10);
  v.field("PP11", PP11);
  v.field("MINI_PP02", MINI_PP02);
  v.field("MINI_PP03", MINI_PP03);
  v.field("MINI_PP04", MINI_PP04);
  v.field("MINI_PP05", MINI_PP05);
  v.field("MINI_PP08", MINI_PP08);
  v.field("MINI_PP09", MINI_PP09);
  v.field("MINI_PP10", MINI_PP10);
  v.field("MINI_PP11", MINI_PP11);
  v.field("START_FINAL_NUM", START_FINAL_NUM);
  v.field("SHOW_WITH_MODEL", SHOW_WITH_MODEL);
  v.field("HIDE_WITH_MODEL", HIDE_WITH_MODEL);
}

const sky::TemplateRef* GET_TR::modelForStage(int stage) const {
  // Only the exact stage matches: 26 gives PP04, 27 gives nullptr. A non-null result names a slot
  // whose template may still be unset, so GET tests both the pointer and the reference.
  switch (stage) {
    case 5:
      return &PP02;
    case 10:
      return &MINI_PP02;
    case 15:
      return &PP03;
    case 20:
      return &MINI_PP03;
    case 26:
      return &PP04;
    case 32:
      return &MINI_PP04;
    case 39:
      return &PP05;
    case 46:
      return &MINI_PP05;
    case 53:
      return &PP07;
    case 60:
      return &MINI_PP08;
    case 67:
      return &PP08;
    case 74:
      return &MINI_PP09;
    case 82:
      return &PP10;
    case 90:
      return &MINI_PP10;
    case 100:
      return &PP11;
    case 109:
      return &MINI_PP11;
    default:
      return nullptr;
  }
}

void GET_TR::GET() {
  DataManager* dm = DataManager::instance(world());
  if (!dm) return;
  const PlayerData& p = dm->nowPlayer;
  START_FINAL_NUM = p.FINAL_NUM;
  // The stage comes from the profile's chosen scene name here, whereas the panel reads its own
  // from the active scene.
  const std::optional<int> n = stageNumberOfScene(p.ST_NUMBER_d);
  if (!n) return;
  const sky::TemplateRef* model = modelForStage(*n);
  if (!model || !*model) return;
  // The strict comparison limits the display to a first clear: with 25 as the highest cleared
  // stage, stage 26 shows its model, and once 26 is recorded it no longer does.
  if (p.FINAL_NUM < *n) showDisplayModel(*model->get());
}

void GET_TR::showDisplayModel(sky::Template& craft) {
  // NOTE: the unlock tables name the playable craft templates. A live copy would fly, fire and
  // answer to the craft's name, so the copy is made inside an inactive holder (nothing of it
  // runs yet) and stripped to its look before the holder shows.
  sky::World& w = world();
  sky::GameObject* holder = w.create("UNLOCKED_CRAFT", &object());
  holder->setActive(false);
  sky::GameObject* copy = w.spawn(craft, object().position(), object().rotation(), holder);
  copy->setName("UNLOCKED_CRAFT_MODEL");
  // Walks the copy and all its descendants with an explicit stack; the order does not matter
  // because each object is handled on its own. Only the two renderer kinds tested below are kept,
  // so another visual component type would need its own branch here to stay on the model.
  std::vector<sky::GameObject*> stack{copy};
  while (!stack.empty()) {
    sky::GameObject* o = stack.back();
    stack.pop_back();
    for (sky::GameObject* c : o->children()) stack.push_back(c);
    for (sky::Component* c : o->components()) {
      if (auto* mesh = dynamic_cast<sky::MeshRenderer*>(c)) {
        mesh->sortingLayer = sky::kInterfaceSortingLayer;
      } else if (auto* sprite = dynamic_cast<sky::SpriteRenderer*>(c)) {
        sprite->sortingLayer = sky::kInterfaceSortingLayer;
      } else {
        w.destroy(c);
      }
    }
  }
  // Reached only when a model was really made, so on other stages both objects keep the state the
  // scene gave them.
  setActive(SHOW_WITH_MODEL, true);
  setActive(HIDE_WITH_MODEL, false);
  // Removed components never get their creation calls, so the look can show at once.
  holder->setActive(true);
}

// ---------------------------------------------------------------------------------------------
// MISSION_CLEAR

void MISSION_CLEAR::fields(sky::FieldVisitor& v) {
  v.field("GET_TR", GET_TR);
  v.field("POUSE", POUSE);
  v.field("STAR_TOTAL", STAR_TOTAL);
  v.field("PN", PN);
  v.field("CLEAR_PP", CLEAR_PP);
  v.field("MINI_CLEAR_PP", MINI_CLEAR_PP);
  v.field("PP_NUMBER_TXT", PP_NUMBER_TXT);
  v.field("PP_NUMBER_DARK_TXT", PP_NUMBER_DARK_TXT);
  v.field("MINI_PP", MINI_PP);
  v.field("COIN_MANAGER", COIN_MANAGER);
  v.field("COIN_PLUS_TXT", COIN_PLUS_TXT);
  v.field("COIN_TOTAL", COIN_TOTAL);
  v.field("Coin_EDIT", Coin_EDIT);
  v.field("COIN_EDIT_NUMBER", COIN_EDIT_NUMBER);
  v.field("FINAL_ST_NUM", FINAL_ST_NUM);
  v.field("FINAL_NUM", FINAL_NUM);
  v.field("NEXT_BUTTON", NEXT_BUTTON);
  v.field("MISSION_CLEAR_IMG", MISSION_CLEAR_IMG);
  v.field("gg", gg);
  v.field("PE", PE);
  v.field("EE", EE);
  v.field("EE_1", EE_1);
  v.field("PE_ENERGY", PE_ENERGY);
  v.field("EE_COUNT", EE_COUNT);
  v.field("EE_COUNT_1", EE_COUNT_1);
  sky::numberedFields(v, "ST_CLEAR_", starIcons);
  // Icons and flags share the prefix ST_CLEAR_; the suffix _NUMBER is what keeps their field names
  // apart.
  sky::numberedFields(v, "ST_CLEAR_", starFlags, 1, "_NUMBER");
  sky::numberedFields(v, "H_ST_CLEAR_", hardStarFlags, 1, "_NUMBER");
  v.field("NOW_Stage_NUMBER_TXT", NOW_Stage_NUMBER_TXT);
  v.field("NOW_Stage_Scene", NOW_Stage_Scene);
  v.field("NEXT_Stage_Scene", NEXT_Stage_Scene);
  v.field("PARANT_MCTRL", PARANT_MCTRL);
  v.field("REPLAY", REPLAY);
  v.field("NEXT_STGAGE", NEXT_STGAGE);
  v.field("LOBBY_STGAGE", LOBBY_STGAGE);
  v.field("FACE", FACE);
  v.field("K_TALK_TXT", K_TALK_TXT);
  v.field("GIRL_FACE", GIRL_FACE);
  v.field("KING_FACE", KING_FACE);
  v.field("QUEEN_FACE", QUEEN_FACE);
  v.field("M_CL_MENT", M_CL_MENT);
  v.field("Post", Post);
  v.field("NO_TOUCH_BUTTON", NO_TOUCH_BUTTON);
  v.field("COIN_COLLECTED_TXT", COIN_COLLECTED_TXT);
}

void MISSION_CLEAR::onEnable() {
  if (shown_) return;  // the activation runs once per scene
  sky::World& w = world();
  // One result per run: a game over that came first keeps the stage lost.
  if (gameOverShown(w)) {
    // Leaves before shown_ is set, so resultShown stays false, no coins are paid and a later
    // contact cannot start the award.
    object().setActive(false);
    return;
  }
  shown_ = true;
  latchRunResult(*this);
  DataManager* dm = DataManager::instance(w);
  EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(w);

  // Has to come before Paten1 starts: the award raises the profile's highest cleared stage, after
  // which GET would no longer see a first clear.
  if (GET_TR) GET_TR->GET();
  if (sky::GameObject* ctrl = find("PLAYER_CTRL"))
    if (PP_CTRL* pc = ctrl->get<PP_CTRL>()) pc->TIME_SPEED_STOP = 1.f;
  POUSE = find("POUSE");
  setActive(POUSE, false);

  NOW_Stage_Scene = stripStagePrefix(w.activeSceneName());
  if (std::optional<int> n = stageNumberOfScene(w.activeSceneName())) {
    FINAL_ST_NUM = *n;
  } else {
    // FINAL_ST_NUM then keeps its earlier value, and the labels, stars and next-stage gate go on
    // with that number.
    w.log("MISSION_CLEAR: scene \"" + w.activeSceneName() + "\" has no stage number");
  }
  if (NOW_Stage_NUMBER_TXT) NOW_Stage_NUMBER_TXT->text = sky::formatN0(FINAL_ST_NUM);

  // Loaded before payRunCoins is handed COIN_TOTAL below, which would otherwise get the value from
  // the scene data.
  if (dm) COIN_TOTAL = dm->nowPlayer.coin;
  if (sky::GameObject* pn = find("PP_NOMAL")) PN = pn->get<PP_NOMAR>();

  if (lv) {
    const int32_t main = lv->clearPpNumber(FINAL_ST_NUM);
    // A main number of 0 means the label falls back to the mini number: main 4 gives "M4", main 0
    // with mini 3 gives "S3".
    const std::string label = main != 0 ? "M" + sky::formatN0(main)
                                        : "S" + sky::formatN0(lv->miniClearPpNumber(FINAL_ST_NUM));
    if (PP_NUMBER_TXT) PP_NUMBER_TXT->text = label;
    if (PP_NUMBER_DARK_TXT) PP_NUMBER_DARK_TXT->text = label;
  }

  coins_ = payRunCoins(w, Coin_EDIT, COIN_EDIT_NUMBER, COIN_TOTAL);
  coinLine_.show(w, coins_, COIN_COLLECTED_TXT.get(), COIN_PLUS_TXT.get());

  if (dm) {
    const PlayerData& p = dm->nowPlayer;
    const bool hard = p.Stage_difficulty == 1;
    STAR_TOTAL = p.STAR_TOTAL;
    if (hard && M_CL_MENT) M_CL_MENT->color = kHardModeTint;
    // Index 0 holds star 1, and so on up to index 3 for star 4. A flag loaded as 1 marks a star
    // won in an earlier run, which the award shows without counting it anew.
    starFlags[0] = starFlag(p, 1, hard, FINAL_ST_NUM);
    starFlags[1] = starFlag(p, 2, hard, FINAL_ST_NUM);
    starFlags[2] = starFlag(p, 3, hard, FINAL_ST_NUM);
    starFlags[3] = starFlag(p, 4, hard, FINAL_ST_NUM);
    FINAL_NUM = p.FINAL_NUM;
  }

  PARANT_MCTRL = find("Main Camera");
  if (sky::GameObject* e = find("EP_END")) EE = e->get<::EP_END>();
  if (sky::GameObject* e = find("EP_END_1")) EE_1 = e->get<::EP_END>();

  if (PARANT_MCTRL) {
    // The parent is set first because kPanelOffset is meant in the camera's space; set earlier,
    // the offset would be relative to the old parent.
    object().setParent(PARANT_MCTRL.get(), true);
    object().setLocalPosition(kPanelOffset);
  }

  // Must follow the lookups above, since the award reads FINAL_ST_NUM, PN, both end volumes,
  // STAR_TOTAL and the star flags as they stand.
  startRoutine("Paten1", Paten1());

  // A FACE outside 0 .. 2 hides all three portraits.
  setActive(GIRL_FACE, FACE == 0);
  setActive(KING_FACE, FACE == 1);
  setActive(QUEEN_FACE, FACE == 2);
  // The portrait's own words: the King does not cheer the player on.
  if (K_TALK_TXT) K_TALK_TXT->textKey = clearLineKey(FACE, FINAL_ST_NUM);

  // The camera's post-processing effect is the scene-wide post-processing pass.
  w.render().postProcessing = false;
  if (NO_TOUCH_BUTTON) moveOverlayOutOfSight(*NO_TOUCH_BUTTON, object().position());
}

sky::Routine MISSION_CLEAR::Paten1() {
  sky::World& w = world();
  DataManager* dm = DataManager::instance(w);
  EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(w);
  if (dm) {
    PlayerData& p = dm->nowPlayer;
    const bool hard = p.Stage_difficulty == 1;
    const int stage = FINAL_ST_NUM;
    // The profile value can only rise. With 12 as the highest stage, clearing 8 changes nothing
    // and clearing 13 stores 13. FINAL_NUM stays the activation's copy, so a repeated award just
    // writes the same stage again.
    if (FINAL_NUM < stage) p.FINAL_NUM = stage;

    sky::GameObject* model = find("PLAYER_PLANE_0(Clone)");
    PE = model ? model->get<PP_ENERGY>() : nullptr;
    // A missing end volume counts as 0, so a stage with only one of them, or none, can still pass
    // the star 2 test, which needs both counts at 0 or below.
    EE_COUNT = EE ? EE->MISS_EP_counter : 0;
    EE_COUNT_1 = EE_1 ? EE_1->MISS_EP_counter : 0;

    // NOTE: each star's working flag is set once the star is recorded, so a repeated award run
    // (a start volume touching the panel) shows it again without counting it twice.
    if (starFlags[0] == 0) {
      STAR_TOTAL += 1;
      setStarFlag(w, p, 1, hard, stage);
      starFlags[0] = 1;
    }
    // A star already held passes whatever this run did, so a worse replay neither removes it nor
    // hides its icon. Stars 3 and 4 follow the same pattern.
    if ((EE_COUNT <= 0 && EE_COUNT_1 <= 0) || starFlags[1] == 1) {
      setStarFlag(w, p, 2, hard, stage);
      starFlags[1] = 1;
      setActive(starIcons[1], true);
    }
    // A craft model that is gone counts as not at full energy.
    const bool fullEnergy = PE && PE->PP_ENEGY == PE->PP_FULL_ENEGY;
    if (fullEnergy || starFlags[2] == 1) {
      // Counted only while the flag is still 0: this star takes a total of 20 to 21 on the first
      // full-energy clear, and a later one leaves the total alone because the flag is loaded as 1.
      if (starFlags[2] == 0) STAR_TOTAL += 1;
      setStarFlag(w, p, 3, hard, stage);
      starFlags[2] = 1;
      setActive(starIcons[2], true);
    }
    // Uses the same two table numbers as the M or S label; a match on either the main or the mini
    // one is enough. Without the manager or PN the star can only come from its flag.
    const bool featured = lv && PN &&
                          (lv->clearPpNumber(stage) == PN->PP_NUMBER ||
                           lv->miniClearPpNumber(stage) == PN->MINI_PP_NUMBER);
    if (featured || starFlags[3] == 1) {
      if (starFlags[3] == 0) STAR_TOTAL += 1;
      setStarFlag(w, p, 4, hard, stage);
      starFlags[3] = 1;
      setActive(starIcons[3], true);
    }
    // The total goes back before SaveData, which follows every profile change of the award, so
    // stars, total and highest stage are saved together.
    p.STAR_TOTAL = STAR_TOTAL;
    dm->SaveData();

    setActive(MISSION_CLEAR_IMG, true);

    // Next-stage gate; a next stage beyond the threshold tables, or one that is no built scene,
    // stays locked.
    const int next = stage + 1;
    if (NEXT_BUTTON && lv) {
      // The tables are indexed by stage number: with 110 entries, 109 is still a known next stage
      // and 110 is not. Hard mode needs an entry in both tables.
      const bool known = next >= 0 && static_cast<size_t>(next) < lv->THIS_TOTAL_STAR.size() &&
                         (!hard || static_cast<size_t>(next) < lv->H_THIS_TOTAL_STAR.size()) &&
                         w.hasScene(stageSceneName(next));
      // Compares against the total that already includes this run's stars, so a star just won can
      // open the next stage. Hard mode must meet both thresholds: with 40 stars against 30 and 45,
      // the first passes and the second locks. The button is only hidden here, never shown.
      bool locked = !known || STAR_TOTAL < lv->thisTotalStar(next);
      if (hard && STAR_TOTAL < lv->hThisTotalStar(next)) locked = true;
      if (locked) NEXT_BUTTON->setActive(false);
    }
  } else {
    setActive(MISSION_CLEAR_IMG, true);
  }

  if (sky::GameObject* joystick = find("Joystick Background")) joystick->setActive(false);

  co_await sky::wait(kStopDelay);
  // Comes last because the wait above runs on game time, which would not advance at a scale of 0.
  w.setTimeScale(0.f);
}

void MISSION_CLEAR::onContactEnter(sky::GameObject& other) {
  // Before the activation the stage number and star flags are not loaded, so an award started then
  // would work on scene data.
  if (shown_ && other.compareTag("EP_START")) startRoutine("Paten1", Paten1());
}

void MISSION_CLEAR::update() {
  if (shown_) coinLine_.show(world(), coins_, COIN_COLLECTED_TXT.get(), COIN_PLUS_TXT.get());
}

// ---------------------------------------------------------------------------------------------
// CLEAR_MENT_2

CLEAR_MENT_2* CLEAR_MENT_2::instance(sky::World& world) {
  return world.instance<CLEAR_MENT_2>();
}

void CLEAR_MENT_2::fields(sky::FieldVisitor& v) {
  v.field("K_text", K_text);
  v.field("E_text", E_text);
  v.field("J_text", J_text);
  v.field("C_text", C_text);
  v.field("T_text", T_text);
  v.field("K_protect_text", K_protect_text);
  v.field("E_protect_text", E_protect_text);
  v.field("J_protect_text", J_protect_text);
  v.field("C_protect_text", C_protect_text);
  v.field("T_protect_text", T_protect_text);
  v.field("K_rescue_text", K_rescue_text);
  v.field("E_rescue_text", E_rescue_text);
  v.field("J_rescue_text", J_rescue_text);
  v.field("C_rescue_text", C_rescue_text);
  v.field("T_rescue_text", T_rescue_text);
  v.field("SS", SS);
  v.field("TEXT_KEY", TEXT_KEY);
  v.field("PROTECT_KEY", PROTECT_KEY);
  v.field("RESCUE_KEY", RESCUE_KEY);
  v.field("CLEAR_MENT_2_TXT", CLEAR_MENT_2_TXT);
  v.field("CLEAR_MENT_2_DARK_TXT", CLEAR_MENT_2_DARK_TXT);
  v.field("CLEAR_MENT_4_DARK_TXT", CLEAR_MENT_4_DARK_TXT);
}

void CLEAR_MENT_2::awake() {
  CLEAR_MENT_2* registered = instance(world());
  // The newest instance wins. The comparison with this keeps an instance that is already
  // registered from destroying its own object.
  if (registered && registered != this) world().destroy(&registered->object());
  world().setInstance(this);
  const sky::World& w = world();
  // An empty key leaves the texts from the scene data in place. The pointers are listed in the
  // order K, E, J, C, T, the same order show uses for languages 0 .. 4, so the two must change
  // together.
  if (!TEXT_KEY.empty())
    fillLanguageTexts(w, TEXT_KEY, {&K_text, &E_text, &J_text, &C_text, &T_text});
  if (!PROTECT_KEY.empty())
    fillLanguageTexts(
        w, PROTECT_KEY,
        {&K_protect_text, &E_protect_text, &J_protect_text, &C_protect_text, &T_protect_text});
  if (!RESCUE_KEY.empty())
    fillLanguageTexts(
        w, RESCUE_KEY,
        {&K_rescue_text, &E_rescue_text, &J_rescue_text, &C_rescue_text, &T_rescue_text});
}

void CLEAR_MENT_2::show(const std::string& k, const std::string& e, const std::string& j,
                        const std::string& c, const std::string& t) {
  // Pointers avoid copying five strings to use one. Language 2 picks the third text, j; a value
  // such as 5 or -1, or a missing profile, ends at k.
  const std::array<const std::string*, 5> texts{&k, &e, &j, &c, &t};
  DataManager* dm = DataManager::instance(world());
  int language = dm ? dm->nowPlayer.LANGUAGE : 0;
  if (language < 0 || language > 4) language = 0;  // no language chosen yet: the first one
  const std::string& text = *texts[static_cast<size_t>(language)];
  if (CLEAR_MENT_2_TXT) CLEAR_MENT_2_TXT->text = text;
  if (CLEAR_MENT_2_DARK_TXT) CLEAR_MENT_2_DARK_TXT->text = text;
}

void CLEAR_MENT_2::defort() {
  show(K_text, E_text, J_text, C_text, T_text);
  // Switched on explicitly because an earlier rescue call may have hidden the line; this way the
  // three mission calls can follow each other in any order.
  setActive(CLEAR_MENT_4_DARK_TXT, true);
}

void CLEAR_MENT_2::protect() {
  show(K_protect_text, E_protect_text, J_protect_text, C_protect_text, T_protect_text);
  setActive(CLEAR_MENT_4_DARK_TXT, true);
}

void CLEAR_MENT_2::rescue() {
  show(K_rescue_text, E_rescue_text, J_rescue_text, C_rescue_text, T_rescue_text);
  CLEAR_MENT_4_HIDE();
}

void CLEAR_MENT_2::CLEAR_MENT_4_HIDE() {
  setActive(CLEAR_MENT_4_DARK_TXT, false);
}
