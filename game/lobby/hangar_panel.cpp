/*
 * Runs the hangar for main craft and wingman with one shared set of steps. Each step takes a Side,
 * a bundle of pointers to the panel's fields and the profile's values for one of the two. At start
 * the profile's levels are copied into the panel, then the choices, figures and coins are shown;
 * afterwards a pointer release is turned into an object name that selects the action. Showing a
 * choice sets the current level, and writing the figures reads it and stores the price, so the two
 * run in that order. A purchase relies on that stored price.
 */
#include "game/lobby/hangar_panel.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "engine/display/text_table.h"
#include "engine/physics/physics.h"
#include "game/core/craft_growth.h"
#include "game/core/shared_audio.h"
#include "game/lobby/hangar_rules.h"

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
  // The length test makes the two reads below valid and demands exactly two digits: "LV_BUTTEON3"
  // gives 0.
  if (name.size() != prefix.size() + 2 || name.substr(0, prefix.size()) != prefix) return 0;
  const char a = name[prefix.size()], b = name[prefix.size() + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  const int n = (a - '0') * 10 + (b - '0');
  // 0 means "no such button", so the endings 00 and 12 are refused just like a foreign name.
  if (n >= 1 && n <= 11) return n;
  return special && n == kSpecialCraft ? n : 0;
}

}  // namespace

// One side of the panel (main craft or wingman): its fields by craft number, so that both sides
// share every step.
struct HangarPanel::Side {
  bool wingman = false;
  // In these arrays craft n sits at index n - 1, so craft 7 is element 6.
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
  // Null, like chosen, when there is no DataManager; profileLevel may be called only when it is
  // set.
  PlayerData* profile = nullptr;

  // Points into the profile itself, so writing through it changes the stored level in memory.
  int32_t* profileLevel(int n) const {
    return wingman ? profile->miniCraftLevel(n) : profile->craftLevel(n);
  }
};

HangarPanel::Side HangarPanel::side(bool wingman) {
  // Built anew for each step and not kept, as it points into this panel and into the profile of
  // the manager found here.
  Side s;
  s.wingman = wingman;
  DataManager* dm = DataManager::instance(world());
  s.profile = dm ? &dm->nowPlayer : nullptr;
  if (!wingman) {
    s.levels = &craftLevels;
    s.buttons = &buttons;
    s.prices = &craftPricePanels;
    s.models = &craftModels;
    s.specialButton = &specialButton;
    s.specialPrice = &specialPricePanel;
    s.specialModel = &specialModel;
    s.frame = &craftFrame;
    s.fixed = &craftFixedNote;
    s.level = &craftLevel;
    s.price = &craftPrice;
    s.at = &craftAttackText;
    s.at1 = &craftAttackText2;
    s.atNext = &craftNextAttackText;
    s.hp = &craftEnergyText;
    s.hp1 = &craftEnergyText2;
    s.hpNext = &craftNextEnergyText;
    s.lv = &craftLevelText;
    s.lv1 = &craftLevelBadge;
    s.lvNext = &craftNextLevelText;
    s.priceTxt = &craftPriceText;
    s.attackAt = mainAttackAt;
    s.priceAt = mainPriceAt;
    if (s.profile) s.chosen = &s.profile->craftNumber;
  } else {
    // The wingman has no energy texts and no special craft. Those pointers stay null, and
    // showChoice and writeFigures test them to skip these parts.
    s.levels = &wingmanLevels;
    s.buttons = &wingmanButtons;
    s.prices = &wingmanPricePanels;
    s.models = &wingmanModels;
    s.frame = &wingmanFrame;
    s.fixed = &wingmanFixedNote;
    s.level = &wingmanLevel;
    s.price = &wingmanPrice;
    s.at = &wingmanAttackText;
    s.at1 = &wingmanAttackText2;
    s.atNext = &wingmanNextAttackText;
    s.lv = &wingmanLevelText;
    s.lv1 = &wingmanLevelBadge;
    s.lvNext = &wingmanNextLevelText;
    s.priceTxt = &wingmanPriceText;
    s.attackAt = wingmanAttackAt;
    s.priceAt = wingmanPriceAt;
    if (s.profile) s.chosen = &s.profile->wingmanNumber;
  }
  return s;
}

void HangarPanel::fields(sky::FieldVisitor& v) {
  v.field("PN", relay);
  v.field("PP_SERECT_UI", craftFrame);
  v.field("MINI_PP_SERECT_UI", wingmanFrame);
  v.field("COIN_TOTAL", coinBalance);
  v.field("shortage_PANNEL", shortagePanel);
  v.field("PP_LV", craftLevel);
  v.field("coinp", craftPrice);
  sky::numberedFields(v, "PP", craftLevels, 1, "_LV", 2);
  v.field("MINI_PP_LV", wingmanLevel);
  v.field("MINI_coinp", wingmanPrice);
  sky::numberedFields(v, "MINI_PP", wingmanLevels, 1, "_LV", 2);
  listButtons(v);
  sky::numberedFields(v, "PP", craftPricePanels, 1, "_PRISE", 2);
  sky::numberedFields(v, "MINI_PP", wingmanPricePanels, 1, "_PRISE", 2);
  sky::numberedFields(v, "MINI_PP", wingmanButtons, 1, {}, 2);
  sky::numberedFields(v, "PP_", craftModels, 1, "_LOBBY", 2);
  v.field("PP_99_LOBBY", specialModel);
  sky::numberedFields(v, "MINI_PP_", wingmanModels, 1, "_LOBBY", 2);
  v.field("COIN_TOTAL_TXT", coinTotalText);
  v.field("COIN_LV_UP_PRISE_TXT", craftPriceText);
  v.field("MINI_COIN_LV_UP_PRISE_TXT", wingmanPriceText);
  v.field("PP_AT_TXT", craftAttackText);
  v.field("PP_HP_TXT", craftEnergyText);
  v.field("PP_AT_TXT_1", craftAttackText2);
  v.field("PP_HP_TXT_1", craftEnergyText2);
  v.field("PP_AT_NEXT_TXT", craftNextAttackText);
  v.field("PP_HP_NEXT_TXT", craftNextEnergyText);
  v.field("PP_LV_TXT", craftLevelText);
  v.field("PP_LV_NEXT_TXT", craftNextLevelText);
  v.field("MINI_PP_AT_TXT", wingmanAttackText);
  v.field("MINI_PP_AT_TXT_1", wingmanAttackText2);
  v.field("MINI_PP_AT_NEXT_TXT", wingmanNextAttackText);
  v.field("MINI_PP_LV_TXT", wingmanLevelText);
  v.field("MINI_PP_LV_NEXT_TXT", wingmanNextLevelText);
  v.field("LV_UP_PRISE", craftLevelUpPanel);
  v.field("LV_UP_MINI_PRISE", wingmanLevelUpPanel);
  v.field("PORTAL3", purchaseEffect);
  v.field("PP99", specialButton);
  v.field("PP99_PRISE", specialPricePanel);
  v.field("PP_LV_TXT_1", craftLevelBadge);
  v.field("MINI_PP_LV_TXT_1", wingmanLevelBadge);
  v.field("PP_FIXED", craftFixedNote);
  v.field("MINI_PP_FIXED", wingmanFixedNote);
  v.field("NO_LV_UP_PANNEL", noLevelsPanel);
  v.field("SHORTAGE_TXT", shortageText);
}

void HangarPanel::start() {
  sky::GameObject* relayObject = find("PP_NOMAL");
  relay = relayObject ? relayObject->get<ChosenCraftRelay>() : nullptr;
  DataManager* dm = DataManager::instance(world());
  // Touches are still handled without a profile: the level-up panels open and close, while choices
  // and purchases change nothing.
  if (!dm) {
    world().log("PP_LV_UP: no profile (DataManager); the hangar shows nothing");
    return;
  }
  PlayerData& p = dm->nowPlayer;
  coinBalance = p.coin;
  // The levels must be loaded before a choice is shown, because showChoice takes the current level
  // from the panel's copies, which hold 1 until then.
  loadCraftLevels();
  loadWingmanLevels();
  // A fresh profile holds 0 for both choices, which fly craft 1: take 1 before the display, so
  // the hangar opens on the craft that will fly.
  if (p.craftNumber == 0) p.craftNumber = 1;
  // Both defaults are set in memory only; nothing is saved here.
  if (p.wingmanNumber == 0) p.wingmanNumber = 1;
  showChosenCraft();
  showChosenWingman();
  writeCraftFigures();
  writeWingmanFigures();
  showCoins();
  unlockButtons();
}

void HangarPanel::update() {
  sky::World& w = world();
  // Only a release counts, wherever the press began. A release that hits no object does nothing.
  if (!w.input().pointerUp()) return;
  sky::Camera* cam = w.mainCamera();
  if (!cam) return;
  sky::Vec3 origin, dir;
  cam->screenRay(w.input().pointerPosition(), origin, dir);
  sky::RayHit hit;
  if (w.physics().raycast(origin, dir, kButtonRayLength, hit) && hit.object)
    touch(hit.object->name());
}

void HangarPanel::touch(std::string_view name) {
  DataManager* dm = DataManager::instance(world());
  // Set by each recognised button, also when a purchase is refused, so the button sound confirms
  // the touch and not its success.
  bool acted = false;
  if (name == "PP_LV_UP") {
    if (craftLevelUpPanel) craftLevelUpPanel->setActive(!craftLevelUpPanel->activeSelf());
    acted = true;
  }
  if (name == "PP_LV_MINI_UP") {
    if (wingmanLevelUpPanel) wingmanLevelUpPanel->setActive(!wingmanLevelUpPanel->activeSelf());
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
  // The new choice is written to the profile in memory without a save. showChosenCraft must run
  // before writeCraftFigures, or the figures would be those of the previous craft's level.
  if (const int n = buttonNumber(name, "LV_BUTTEON", true); n && dm) {
    dm->nowPlayer.craftNumber = n;
    showChosenCraft();
    writeCraftFigures();
    acted = true;
  }
  // There is no special wingman, so the ending 99 is refused here.
  if (const int n = buttonNumber(name, "LV_MINI_BUTTEON", false); n && dm) {
    dm->nowPlayer.wingmanNumber = n;
    showChosenWingman();
    writeWingmanFigures();
    acted = true;
  }
  if (acted)
    if (SharedAudio* audio = SharedAudio::instance(world())) audio->playTrackThree();
}

// --- loading and display ---

void HangarPanel::loadCraftLevels() {
  load(side(false));
}

void HangarPanel::loadWingmanLevels() {
  load(side(true));
}

void HangarPanel::load(const Side& s) {
  if (!s.profile) return;
  // Craft without levels are passed over and keep the panel's initial value.
  for (int n = 1; n <= 11; ++n)
    if (hasLevels(n)) (*s.levels)[n - 1] = *s.profileLevel(n);
}

void HangarPanel::showChosenCraft() {
  showChoice(side(false));
}

void HangarPanel::showChosenWingman() {
  showChoice(side(true));
}

void HangarPanel::showChoice(const Side& s) {
  if (!s.chosen) return;
  const int chosen = *s.chosen;
  auto moveFrame = [&](const sky::ObjRef& button) {
    if (*s.frame && button) (*s.frame)->setPosition(button->position());
  };
  // Goes through all eleven craft instead of remembering the last choice, so whichever model and
  // price panel were up are hidden. With 99 chosen the loop hides them all and leaves the frame to
  // the special case below.
  for (int n = 1; n <= 11; ++n) {
    const bool on = n == chosen;
    setActive((*s.models)[n - 1], on);
    setActive((*s.prices)[n - 1], on);
    if (!on) continue;
    // The one place where the panel's current level is set; writeFigures and buy work with this
    // value.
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

void HangarPanel::writeCraftFigures() {
  writeFigures(side(false));
}

void HangarPanel::writeWingmanFigures() {
  writeFigures(side(true));
}

void HangarPanel::writeFigures(const Side& s) {
  // The price of going from this level to the next is stored as priceAt(level). buy compares the
  // coins with the stored value, so the figures must be written again after a change of choice or
  // level.
  const int level = *s.level;
  *s.price = s.priceAt(level);
  if (s.chosen && !hasLevels(*s.chosen)) {
    // Craft 6 and the special craft fly at the strength of level 0 and sell no level.
    const std::string fixed = sky::localText(world(), "hangar.fixed");
    // Level 0 is passed outright because the current level may still belong to the craft chosen
    // before.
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
  // side() sets the three energy texts together, so one test covers them all.
  if (s.hp) {
    setText(*s.hp, energyText(mainEnergyAt(level)));
    setText(*s.hp1, energyText(mainEnergyAt(level)));
    setText(*s.hpNext, energyText(mainEnergyAt(level + 1)));
  }
  setText(*s.lv, levelText(level));
  setText(*s.lv1, levelText(level));
  setText(*s.lvNext, levelText(level + 1));
  setText(*s.priceTxt, sky::formatN0(*s.price));
  // The figures for level + 1 were written above and are replaced here. At the top level a player
  // thus sees the current values with a dash for the next ones.
  if (!canRaiseLevel(level)) {
    // The highest level a record holds: there is no next level to show or sell.
    setText(*s.atNext, kNoFigure);
    if (s.hpNext) setText(*s.hpNext, kNoFigure);
    setText(*s.lvNext, kNoFigure);
    setText(*s.priceTxt, kNoFigure);
  }
}

void HangarPanel::showCoins() {
  setText(coinTotalText, sky::formatN0(coinBalance));
}

void HangarPanel::unlockButtons() {
  DataManager* dm = DataManager::instance(world());
  if (!dm) return;
  const int cleared = dm->nowPlayer.highestCleared;
  Side main = side(false), mini = side(true);
  // Reaching the stage is enough: a craft unlocked by stage 5 is hidden at a highest clear of 4
  // and shown at 5. The row's number is used as an index and must lie in 1 … 11.
  for (const CraftUnlock& u : kCraftUnlocks)
    setActive((*(u.wingman ? mini : main).buttons)[u.number - 1], cleared >= u.stage);
}

// --- purchases ---

void HangarPanel::raiseCraftLevel() {
  raiseLevel(side(false));
}

void HangarPanel::raiseWingmanLevel() {
  raiseLevel(side(true));
}

void HangarPanel::raiseLevel(const Side& s) {
  // Checked here too, so a direct call cannot raise a craft that has no levels.
  if (!s.chosen || !hasLevels(*s.chosen)) return;
  // The panel's copy is raised and then overwrites the profile's level, so the two must agree
  // beforehand. The current level shown is not touched; the caller has to run showChoice to take
  // the new one.
  const int n = *s.chosen;
  (*s.levels)[n - 1] += 1;
  *s.profileLevel(n) = (*s.levels)[n - 1];
}

void HangarPanel::buyMainLevel() {
  buy(side(false));
}

void HangarPanel::buyWingmanLevel() {
  buy(side(true));
}

void HangarPanel::buy(const Side& s) {
  DataManager* dm = DataManager::instance(world());
  // With a manager present, side() has set the chosen number as well, so it can be read below
  // without a test.
  if (!dm) return;
  PlayerData& p = dm->nowPlayer;
  // Coins and level are taken again before the checks, so the decision does not rest on an old
  // display.
  coinBalance = p.coin;
  showChoice(s);
  // A craft without levels has nothing to sell: the coins stay and the panel says why.
  if (!hasLevels(*s.chosen)) {
    showAgain(noLevelsPanel);
    return;
  }
  if (!canRaiseLevel(*s.level)) return;  // nothing is sold past the highest level
  // Coins equal to the price are enough to buy.
  if (coinBalance < *s.price) {
    // Rounded up so that the amount shown covers the gap: a price of 1000 with 750.5 coins lacks
    // 249.5 and shows 250.
    setText(shortageText, sky::formatN0(std::ceil(*s.price - coinBalance)));
    showAgain(shortagePanel);
    return;
  }
  raiseLevel(s);
  // This order matters. After a raise from 4 to 5, showChoice makes 5 the current level and
  // writeFigures stores priceAt(5), the price of the next purchase. The amount to pay is therefore
  // worked out again below, as priceAt(4).
  showChoice(s);
  writeFigures(s);
  // The price of the level just left; level and coins reach the file in one save.
  const float paid = s.priceAt(*s.level - 1);
  p.coin -= paid;
  // The panel's copy follows the profile, since showCoins prints the copy.
  coinBalance = p.coin;
  dm->saveProfile();
  showCoins();
  writeFigures(s);
  showAgain(purchaseEffect);
}
