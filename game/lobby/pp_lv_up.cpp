/*
 * Runs the hangar panel where the player picks a main craft and a wingman and buys levels for them
 * with coins. A released pointer casts a ray into the scene, and the name of the object hit
 * decides the action. Main craft and wingman go through the same steps, each working on a Side, a
 * bundle of pointers to that half's fields and profile entries. The panel keeps its own copy of
 * levels, price and coins: load fills the levels, showChoice takes the chosen craft's level from
 * them, and writeFigures derives price and texts from that level, so they have to run in this
 * order.
 */
#include "game/lobby/pp_lv_up.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "engine/display/text_table.h"
#include "engine/physics/physics.h"
#include "game/core/aoudio_public.h"
#include "game/lobby/hangar_rules.h"
#include "game/player/craft_growth.h"

SKY_REGISTER_COMPONENT(PP_LV_UP);

namespace {

constexpr float kButtonRayLength = 1111.f;
constexpr int kSpecialCraft = 99;

// What a craft without levels shows where the next level's figures and price would be.
constexpr const char* kNoFigure = "-";

void setText(const sky::Ref<sky::TextMesh>& t, const std::string& text) {
  if (t) t->text = text;
}

std::string levelText(int level) {
  return "LV" + sky::formatN0(level);
}

void setActive(const sky::ObjRef& o, bool on) {
  if (o) o->setActive(on);
}

// Shows `o` from its start again: a panel or effect that is still up replays its sound, its
// particles and its timer.
void showAgain(const sky::ObjRef& o) {
  if (!o) return;
  if (o->activeSelf()) o->setActive(false);
  o->setActive(true);
}

// The craft number a selection button's name stands for ("LV_BUTTEON03" → 3 with the prefix
// "LV_BUTTEON"): two digits, 1 … 11, or 99 when `special` allows it; 0 for anything else.
int buttonNumber(std::string_view name, std::string_view prefix, bool special) {
  // The exact length is tested first, so the two digit reads below stay inside the name. With the
  // main prefix, "LV_BUTTEON11" gives 11, "LV_BUTTEON12" gives 0 and "LV_BUTTEON99" gives 99; the
  // wingman call passes false for `special` and gets 0 for 99.
  if (name.size() != prefix.size() + 2 || name.substr(0, prefix.size()) != prefix) return 0;
  const char a = name[prefix.size()], b = name[prefix.size() + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  const int n = (a - '0') * 10 + (b - '0');
  if (n >= 1 && n <= 11) return n;
  return special && n == kSpecialCraft ? n : 0;
}

}  // namespace

// One side of the panel (main craft or wingman): its fields by craft number, so that both sides
// share every step.
struct PP_LV_UP::Side {
  bool wingman = false;
  std::array<int32_t, kCraftCount>* levels = nullptr;
  std::array<sky::ObjRef, kCraftCount>*buttons = nullptr, *prices = nullptr, *models = nullptr;
  // The special craft's button, card and model (main side only).
  sky::ObjRef *specialButton = nullptr, *specialPrice = nullptr, *specialModel = nullptr;
  sky::ObjRef* frame = nullptr;
  sky::ObjRef* fixed = nullptr;
  int32_t* level = nullptr;
  float* price = nullptr;
  sky::Ref<sky::TextMesh>*at = nullptr, *at1 = nullptr, *atNext = nullptr;
  sky::Ref<sky::TextMesh>*hp = nullptr, *hp1 = nullptr, *hpNext = nullptr;
  sky::Ref<sky::TextMesh>*lv = nullptr, *lv1 = nullptr, *lvNext = nullptr, *priceTxt = nullptr;
  float (*attackAt)(int) = nullptr;
  float (*priceAt)(int) = nullptr;
  // The chosen number in the profile and the profile's level of craft n.
  int32_t* chosen = nullptr;
  PlayerData* profile = nullptr;

  // Gives the place of the level inside the profile, so that load can read through it and
  // raiseLevel can write through it. It needs a profile; both callers make sure of one first.
  int32_t* profileLevel(int n) const {
    return wingman ? profile->miniCraftLevel(n) : profile->craftLevel(n);
  }
};

// Builds the bundle afresh for each call. It points into this component and into the current
// profile, so use it at once rather than keeping it. Without a DataManager `profile` and `chosen`
// stay null, which the shared steps test before they follow them.
PP_LV_UP::Side PP_LV_UP::side(bool wingman) {
  Side s;
  s.wingman = wingman;
  DataManager* dm = DataManager::instance(world());
  s.profile = dm ? &dm->nowPlayer : nullptr;
  if (!wingman) {
    s.levels = &craftLevels;
    s.buttons = &buttons;
    s.prices = &craftPricePanels;
    s.models = &craftModels;
    s.specialButton = &PP99;
    s.specialPrice = &PP99_PRISE;
    s.specialModel = &PP_99_LOBBY;
    s.frame = &PP_SERECT_UI;
    s.fixed = &PP_FIXED;
    s.level = &PP_LV;
    s.price = &coinp;
    s.at = &PP_AT_TXT;
    s.at1 = &PP_AT_TXT_1;
    s.atNext = &PP_AT_NEXT_TXT;
    s.hp = &PP_HP_TXT;
    s.hp1 = &PP_HP_TXT_1;
    s.hpNext = &PP_HP_NEXT_TXT;
    s.lv = &PP_LV_TXT;
    s.lv1 = &PP_LV_TXT_1;
    s.lvNext = &PP_LV_NEXT_TXT;
    s.priceTxt = &COIN_LV_UP_PRISE_TXT;
    s.attackAt = mainAttackAt;
    s.priceAt = mainPriceAt;
    if (s.profile) s.chosen = &s.profile->PP_NUMBER;
  } else {
    // The energy texts and the special craft's pointers stay null on this side, as a wingman has
    // neither. Shared code has to test `hp`, `hpNext` and `specialModel` before following them.
    s.levels = &wingmanLevels;
    s.buttons = &wingmanButtons;
    s.prices = &wingmanPricePanels;
    s.models = &wingmanModels;
    s.frame = &MINI_PP_SERECT_UI;
    s.fixed = &MINI_PP_FIXED;
    s.level = &MINI_PP_LV;
    s.price = &MINI_coinp;
    s.at = &MINI_PP_AT_TXT;
    s.at1 = &MINI_PP_AT_TXT_1;
    s.atNext = &MINI_PP_AT_NEXT_TXT;
    s.lv = &MINI_PP_LV_TXT;
    s.lv1 = &MINI_PP_LV_TXT_1;
    s.lvNext = &MINI_PP_LV_NEXT_TXT;
    s.priceTxt = &MINI_COIN_LV_UP_PRISE_TXT;
    s.attackAt = wingmanAttackAt;
    s.priceAt = wingmanPriceAt;
    if (s.profile) s.chosen = &s.profile->MINI_PP_NUMBER;
  }
  return s;
}

void PP_LV_UP::fields(sky::FieldVisitor& v) {
  v.field("PN", PN);
  v.field("PP_SERECT_UI", PP_SERECT_UI);
  v.field("MINI_PP_SERECT_UI", MINI_PP_SERECT_UI);
  v.field("COIN_TOTAL", COIN_TOTAL);
  v.field("shortage_PANNEL", shortage_PANNEL);
  v.field("PP_LV", PP_LV);
  v.field("coinp", coinp);
  sky::numberedFields(v, "PP", craftLevels, 1, "_LV", 2);
  v.field("MINI_PP_LV", MINI_PP_LV);
  v.field("MINI_coinp", MINI_coinp);
  sky::numberedFields(v, "MINI_PP", wingmanLevels, 1, "_LV", 2);
  listButtons(v);
  sky::numberedFields(v, "PP", craftPricePanels, 1, "_PRISE", 2);
  sky::numberedFields(v, "MINI_PP", wingmanPricePanels, 1, "_PRISE", 2);
  sky::numberedFields(v, "MINI_PP", wingmanButtons, 1, {}, 2);
  sky::numberedFields(v, "PP_", craftModels, 1, "_LOBBY", 2);
  // Craft 99 lies outside the numbered runs of 1 to 11, so its model here, and its button and
  // price card further down, are listed one by one.
  v.field("PP_99_LOBBY", PP_99_LOBBY);
  sky::numberedFields(v, "MINI_PP_", wingmanModels, 1, "_LOBBY", 2);
  v.field("COIN_TOTAL_TXT", COIN_TOTAL_TXT);
  v.field("COIN_LV_UP_PRISE_TXT", COIN_LV_UP_PRISE_TXT);
  v.field("MINI_COIN_LV_UP_PRISE_TXT", MINI_COIN_LV_UP_PRISE_TXT);
  v.field("PP_AT_TXT", PP_AT_TXT);
  v.field("PP_HP_TXT", PP_HP_TXT);
  v.field("PP_AT_TXT_1", PP_AT_TXT_1);
  v.field("PP_HP_TXT_1", PP_HP_TXT_1);
  v.field("PP_AT_NEXT_TXT", PP_AT_NEXT_TXT);
  v.field("PP_HP_NEXT_TXT", PP_HP_NEXT_TXT);
  v.field("PP_LV_TXT", PP_LV_TXT);
  v.field("PP_LV_NEXT_TXT", PP_LV_NEXT_TXT);
  v.field("MINI_PP_AT_TXT", MINI_PP_AT_TXT);
  v.field("MINI_PP_AT_TXT_1", MINI_PP_AT_TXT_1);
  v.field("MINI_PP_AT_NEXT_TXT", MINI_PP_AT_NEXT_TXT);
  v.field("MINI_PP_LV_TXT", MINI_PP_LV_TXT);
  v.field("MINI_PP_LV_NEXT_TXT", MINI_PP_LV_NEXT_TXT);
  v.field("LV_UP_PRISE", LV_UP_PRISE);
  v.field("LV_UP_MINI_PRISE", LV_UP_MINI_PRISE);
  v.field("PORTAL3", PORTAL3);
  v.field("PP99", PP99);
  v.field("PP99_PRISE", PP99_PRISE);
  v.field("PP_LV_TXT_1", PP_LV_TXT_1);
  v.field("MINI_PP_LV_TXT_1", MINI_PP_LV_TXT_1);
  v.field("PP_FIXED", PP_FIXED);
  v.field("MINI_PP_FIXED", MINI_PP_FIXED);
  v.field("NO_LV_UP_PANNEL", NO_LV_UP_PANNEL);
  v.field("SHORTAGE_TXT", SHORTAGE_TXT);
}

void PP_LV_UP::start() {
  sky::GameObject* relay = find("PP_NOMAL");
  PN = relay ? relay->get<PP_NOMAR>() : nullptr;
  DataManager* dm = DataManager::instance(world());
  if (!dm) {
    world().log("PP_LV_UP: no profile (DataManager); the hangar shows nothing");
    return;
  }
  PlayerData& p = dm->nowPlayer;
  COIN_TOTAL = p.coin;
  PP_LV_LOAD();
  MINI_PP_LV_LOAD();
  // A fresh profile holds 0 for both choices, which fly craft 1: take 1 before the display, so
  // the hangar opens on the craft that will fly.
  if (p.PP_NUMBER == 0) p.PP_NUMBER = 1;
  if (p.MINI_PP_NUMBER == 0) p.MINI_PP_NUMBER = 1;
  // The display calls come in pairs: showChoice sets the level that writeFigures turns into
  // figures and a price. Swapped, the texts would describe the level held before.
  PP_LOBBY_HIDE();
  MINI_PP_LOBBY_HIDE();
  PP_LV_UP_TEXT();
  MINI_PP_LV_UP_TEXT();
  showCoins();
  unlockButtons();
}

void PP_LV_UP::update() {
  sky::World& w = world();
  // Acts on release, not on press, so one tap gives one action; a held pointer does not toggle or
  // buy again each frame.
  if (!w.input().pointerUp()) return;
  sky::Camera* cam = w.mainCamera();
  if (!cam) return;
  sky::Vec3 origin, dir;
  cam->screenRay(w.input().pointerPosition(), origin, dir);
  sky::RayHit hit;
  if (w.physics().raycast(origin, dir, kButtonRayLength, hit) && hit.object)
    touch(hit.object->name());
}

// The names tested exclude one another, so at most one branch runs for a touch. A selection
// without a profile is ignored and stays silent, while a purchase button sounds even when buy
// refuses the sale.
void PP_LV_UP::touch(std::string_view name) {
  DataManager* dm = DataManager::instance(world());
  bool acted = false;
  if (name == "PP_LV_UP") {
    if (LV_UP_PRISE) LV_UP_PRISE->setActive(!LV_UP_PRISE->activeSelf());
    acted = true;
  }
  if (name == "PP_LV_MINI_UP") {
    if (LV_UP_MINI_PRISE) LV_UP_MINI_PRISE->setActive(!LV_UP_MINI_PRISE->activeSelf());
    acted = true;
  }
  if (name == "COIN_PRISE") {
    buyMainLevel();
    acted = true;
  }
  if (name == "MINI_COIN_PRISE") {
    buyWingmanLevel();
    acted = true;
  }
  if (const int n = buttonNumber(name, "LV_BUTTEON", true); n && dm) {
    // The choice goes straight into the profile in memory, and both display steps read it back
    // from there, so it has to be set before them. No save is made here.
    dm->nowPlayer.PP_NUMBER = n;
    PP_LOBBY_HIDE();
    PP_LV_UP_TEXT();
    acted = true;
  }
  if (const int n = buttonNumber(name, "LV_MINI_BUTTEON", false); n && dm) {
    dm->nowPlayer.MINI_PP_NUMBER = n;
    MINI_PP_LOBBY_HIDE();
    MINI_PP_LV_UP_TEXT();
    acted = true;
  }
  if (acted)
    if (AOUDIO_PUBLIC* audio = AOUDIO_PUBLIC::instance(world())) audio->AOUDIO_PLAY_TRACK_3();
}

// --- loading and display ---

void PP_LV_UP::PP_LV_LOAD() {
  load(side(false));
}

void PP_LV_UP::MINI_PP_LV_LOAD() {
  load(side(true));
}

void PP_LV_UP::load(const Side& s) {
  if (!s.profile) return;
  // Craft n sits at index n - 1. Craft without levels are skipped, so the pointer from
  // profileLevel is followed only where a level is kept.
  for (int n = 1; n <= 11; ++n)
    if (hasLevels(n)) (*s.levels)[n - 1] = *s.profileLevel(n);
}

void PP_LV_UP::PP_LOBBY_HIDE() {
  showChoice(side(false));
}

void PP_LV_UP::MINI_PP_LOBBY_HIDE() {
  showChoice(side(true));
}

void PP_LV_UP::showChoice(const Side& s) {
  if (!s.chosen) return;
  const int chosen = *s.chosen;
  // Puts the selection frame on the given button, and leaves it where it is when the frame or the
  // button is not set.
  auto moveFrame = [&](const sky::ObjRef& button) {
    if (*s.frame && button) (*s.frame)->setPosition(button->position());
  };
  for (int n = 1; n <= 11; ++n) {
    const bool on = n == chosen;
    setActive((*s.models)[n - 1], on);
    setActive((*s.prices)[n - 1], on);
    if (!on) continue;
    // Takes the level from the panel's copy, not from the profile, so load must have run before.
    // The price is not touched here; it changes with writeFigures.
    if (hasLevels(n)) *s.level = (*s.levels)[n - 1];
    moveFrame((*s.buttons)[n - 1]);
  }
  // The special craft has its own model, card and button on the main side.
  if (s.specialModel) {
    const bool on = chosen == kSpecialCraft;
    setActive(*s.specialModel, on);
    setActive(*s.specialPrice, on);
    if (on) moveFrame(*s.specialButton);
  }
  // A craft without levels (6, 99) keeps the level last taken; its figures make way for a note.
  setActive(*s.fixed, !hasLevels(chosen));
}

void PP_LV_UP::PP_LV_UP_TEXT() {
  writeFigures(side(false));
}

void PP_LV_UP::MINI_PP_LV_UP_TEXT() {
  writeFigures(side(true));
}

// Writes the price as well as the texts, and buy charges against that stored price, so this has to
// follow each change of choice or level.
void PP_LV_UP::writeFigures(const Side& s) {
  const int level = *s.level;
  *s.price = s.priceAt(level);
  // Tests the choice rather than the level, because for such a craft the level field still holds
  // that of the craft shown before.
  if (s.chosen && !hasLevels(*s.chosen)) {
    // Craft 6 and the special craft fly at the strength of level 0 and sell no level.
    const std::string fixed = sky::localText(world(), "hangar.fixed");
    setText(*s.at, sky::formatN0(s.attackAt(0)));
    setText(*s.at1, sky::formatN0(s.attackAt(0)));
    if (s.hp) setText(*s.hp, energyText(mainEnergyAt(0)));
    if (s.hp1) setText(*s.hp1, energyText(mainEnergyAt(0)));
    setText(*s.atNext, kNoFigure);
    if (s.hpNext) setText(*s.hpNext, kNoFigure);
    setText(*s.lv, fixed);
    setText(*s.lv1, fixed);
    setText(*s.lvNext, kNoFigure);
    setText(*s.priceTxt, kNoFigure);
    return;
  }
  setText(*s.at, sky::formatN0(s.attackAt(level)));
  setText(*s.at1, sky::formatN0(s.attackAt(level)));
  setText(*s.atNext, sky::formatN0(s.attackAt(level + 1)));
  if (s.hp) {
    setText(*s.hp, energyText(mainEnergyAt(level)));
    setText(*s.hp1, energyText(mainEnergyAt(level)));
    setText(*s.hpNext, energyText(mainEnergyAt(level + 1)));
  }
  setText(*s.lv, levelText(level));
  setText(*s.lv1, levelText(level));
  setText(*s.lvNext, levelText(level + 1));
  setText(*s.priceTxt, sky::formatN0(*s.price));
  // Runs after the normal texts on purpose, replacing the figures worked out for level + 1. The
  // stored price keeps its number, but buy tests the level limit before it looks at the price.
  if (!canRaiseLevel(level)) {
    // The highest level a record holds: there is no next level to show or sell.
    setText(*s.atNext, kNoFigure);
    if (s.hpNext) setText(*s.hpNext, kNoFigure);
    setText(*s.lvNext, kNoFigure);
    setText(*s.priceTxt, kNoFigure);
  }
}

void PP_LV_UP::showCoins() {
  setText(COIN_TOTAL_TXT, sky::formatN0(COIN_TOTAL));
}

void PP_LV_UP::unlockButtons() {
  DataManager* dm = DataManager::instance(world());
  if (!dm) return;
  // An unlock at stage 10 stays hidden with 9 cleared and shows with 10, the same limit
  // NextGoalCard::goalFor uses. Buttons without a table entry, and the special craft's button,
  // keep the state they have.
  const int cleared = dm->nowPlayer.FINAL_NUM;
  Side main = side(false), mini = side(true);
  for (const CraftUnlock& u : kCraftUnlocks)
    setActive((*(u.wingman ? mini : main).buttons)[u.number - 1], cleared >= u.stage);
}

// --- purchases ---

void PP_LV_UP::PP_COIN_PRISE() {
  raiseLevel(side(false));
}

void PP_LV_UP::MINI_PP_COIN_PRISE() {
  raiseLevel(side(true));
}

// Raises the panel's copy and writes it over the profile's level, so the two agree only if the
// copy was loaded before. It moves no coins, tests no limit and saves nothing; buy does that
// around it.
void PP_LV_UP::raiseLevel(const Side& s) {
  if (!s.chosen || !hasLevels(*s.chosen)) return;
  const int n = *s.chosen;
  (*s.levels)[n - 1] += 1;
  *s.profileLevel(n) = (*s.levels)[n - 1];
}

void PP_LV_UP::buyMainLevel() {
  buy(side(false));
}

void PP_LV_UP::buyWingmanLevel() {
  buy(side(true));
}

// Goes from refusal to sale: no levels, highest level reached, too few coins, and only then the
// raise. Each refusal returns before the level or the profile's coins are changed. `chosen` is
// followed without a test, which holds because a DataManager gives the Side its profile.
void PP_LV_UP::buy(const Side& s) {
  DataManager* dm = DataManager::instance(world());
  if (!dm) return;
  PlayerData& p = dm->nowPlayer;
  // Takes coins and level afresh before judging the sale, since the profile's coins may have
  // changed since the panel last read them.
  COIN_TOTAL = p.coin;
  showChoice(s);
  // A craft without levels has nothing to sell: the coins stay and the panel says why.
  if (!hasLevels(*s.chosen)) {
    showAgain(NO_LV_UP_PANNEL);
    return;
  }
  if (!canRaiseLevel(*s.level)) return;  // nothing is sold past the highest level
  // Having exactly the price is enough. The missing sum is rounded up, so that it is never
  // understated: 1000 coins against a price of 1200.5 shows 201.
  if (COIN_TOTAL < *s.price) {
    setText(SHORTAGE_TXT, sky::formatN0(std::ceil(*s.price - COIN_TOTAL)));
    showAgain(shortage_PANNEL);
    return;
  }
  raiseLevel(s);
  showChoice(s);
  writeFigures(s);
  // The price of the level just left; level and coins reach the file in one save.
  const float paid = s.priceAt(*s.level - 1);
  p.coin -= paid;
  COIN_TOTAL = p.coin;
  dm->SaveData();
  showCoins();
  writeFigures(s);
  showAgain(PORTAL3);
}
