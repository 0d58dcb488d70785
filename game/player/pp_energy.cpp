/*
 * Holds the energy, power level and death of the main craft model, and the weapon sets of both it
 * and the wingman. PP_ENERGY::start derives energy and power level from the profile; contacts and
 * loseEnergyWithoutBlink then subtract damage, and PP_DEAD starts once the energy is 0 or less.
 * Jolt, blink, panel and death are named routines that can overlap, so they share the contact
 * volume, the panel and the part colours. startByName lets other components, such as PP_CTRL,
 * request one by its name.
 */
#include "game/player/pp_energy.h"

#include <cmath>

#include "engine/display/format.h"
#include "engine/physics/collider.h"
#include "game/core/aoudio_public.h"
#include "game/core/data_manager.h"
#include "game/core/field_lookup.h"
#include "game/enemies/ep_energy.h"
#include "game/enemies/ep_missle.h"
#include "game/player/craft_growth.h"
#include "game/player/pp_ctrl.h"

SKY_REGISTER_COMPONENT(PP_ENERGY);
SKY_REGISTER_COMPONENT(PP_ENERGY_MINI);

namespace {
constexpr sky::Color kRed{1, 0, 0, 1};
// Room for the drawable parts of a craft body (a craft model has a few dozen).
constexpr size_t kPartReserve = 64;

void setActive(sky::ObjRef& ref, bool on) {
  if (ref) ref->setActive(on);
}

// Plays the coin sound: track 4 ("audioSource_4") of the audio owner AOUDIO_PUBLIC.
// NOTE: reached through the field list so the craft does not depend on the audio code; a scene
// without the audio owner plays nothing.
void playCoinSound(sky::World& world) {
  for (sky::GameObject* o : world.objects()) {
    if (!o) continue;
    if (sky::Component* owner = o->getByTypeName("AOUDIO_PUBLIC")) {
      if (auto* sound = dynamic_cast<sky::AudioSource*>(componentFieldOf(*owner, "audioSource_4")))
        sound->play();
      // The search ends at the first audio owner, even when its field yields no sound.
      return;
    }
  }
}
}  // namespace

// Climbs one level at a time, switching the previous exclusive set off and the next on. With powLv
// 3, index 0 goes off and 1 on, then 1 off and 2 on, leaving only the third of these sets switched
// on. Level 1 enters neither loop, so the sets keep the state they have in the scene.
void applyWeaponSets(int powLv, int powLvPlus, std::array<sky::ObjRef, 6>& exclusive,
                     std::array<sky::ObjRef, 6>& cumulative) {
  for (int n = 2; n <= 6 && powLv > n - 1; ++n) {
    setActive(exclusive[static_cast<size_t>(n - 2)], false);
    setActive(exclusive[static_cast<size_t>(n - 1)], true);
  }
  for (int n = 2; n <= 6 && powLvPlus > n - 1; ++n)
    setActive(cumulative[static_cast<size_t>(n - 1)], true);
}

// --- WeaponSetLevels ---

void WeaponSetLevels::listWeaponSets(sky::FieldVisitor& v) {
  v.field("POW_LV", POW_LV);
  v.field("POW_LV_PLUS", POW_LV_PLUS);
  sky::numberedFields(v, "WP_POW_LV", weaponSets);
  sky::numberedFields(v, "WP_POW_PLUS_LV", cumulativeWeaponSets);
}

void WeaponSetLevels::switchWeaponSets() {
  applyWeaponSets(POW_LV, POW_LV_PLUS, weaponSets, cumulativeWeaponSets);
}

// --- PP_ENERGY ---

void PP_ENERGY::fields(sky::FieldVisitor& v) {
  v.field("PP", PP);
  v.field("PP_ENEGY", PP_ENEGY);
  v.field("PP_FULL_ENEGY", PP_FULL_ENEGY);
  v.field("DAMAGE", DAMAGE);
  v.field("PARANT_MCTRL", PARANT_MCTRL);
  v.field("PARANT_MC", PARANT_MC);
  v.field("PLAYER_CTRL", PLAYER_CTRL);
  v.field("DEAD_PANNEL", DEAD_PANNEL);
  v.field("MISSION_CL", MISSION_CL);
  v.field("POUSE", POUSE);
  v.field("PSM", PSM);
  v.field("bob", bob);
  v.field("mini_bob", mini_bob);
  v.field("Coin_FX", Coin_FX);
  listWeaponSets(v);
  v.field("ProgressIndicator", ProgressIndicator);
  v.field("LoadingBar", LoadingBar);
  v.field("CANV", CANV);
  v.field("ProgressIndicator_TOP", ProgressIndicator_TOP);
  v.field("LoadingBar_TOP", LoadingBar_TOP);
  v.field("CANV_TOP", CANV_TOP);
  listMainFlags(v);
  v.field("PP_99", PP_99);
  v.field("pplv", pplv);
  v.field("pow_lv", pow_lv);
}

int PP_ENERGY::craftNumber() const {
  // NOTE: craft 6 has no flag that counts; its model carries no level.
  for (int n = 1; n <= 11; ++n)
    if (countsMain(n)) return n;
  return 0;
}

void PP_ENERGY::start() {
  partColours_.clear();
  partColoursTaken_ = false;
  partColours_.reserve(kPartReserve);
  meshScratch_.reserve(kPartReserve);
  spriteScratch_.reserve(kPartReserve);
  const PlayerData* profile = currentProfile(world());
  const int craft = craftNumber();
  // A model without a craft flag, or a scene without a profile, counts as level 0.
  const int level = craft && profile ? mainCraftLevel(*profile, craft) : 0;

  // Growth starts from a base of 100. PP_99 replaces the grown value afterwards, so the level has
  // no effect on that craft's energy. Current and full energy are set together, so the craft
  // starts with a full bar.
  float e = growByLevels(100.f, level);
  if (PP_99) e = 99999.f;
  PP_ENEGY = PP_FULL_ENEGY = e;

  if (sky::GameObject* o = find("MAIN_CTRL")) PARANT_MCTRL = o->get<MAIN_CTRL>();
  PARANT_MC = find("Main Camera");
  if (sky::GameObject* o = find("PP_SELECT_MG")) PSM = o->get<PP_SELECT_MG>();
  if (sky::GameObject* o = find("ProgressIndicator_TOP"))
    ProgressIndicator_TOP = o->get<sky::UIText>();
  if (sky::GameObject* o = find("LoadingBar_TOP")) LoadingBar_TOP = o->get<sky::UIImage>();
  if (ProgressIndicator_TOP) ProgressIndicator_TOP->text = energyText(PP_ENEGY);
  if (LoadingBar_TOP) LoadingBar_TOP->fillAmount = energyFraction(PP_ENEGY, PP_FULL_ENEGY);

  // Without a craft flag, pplv keeps the value from its field and still feeds the thresholds
  // below.
  if (craft) pplv = level;
  // Each power level needs two more craft levels. With pow_lv 1 the thresholds are 1, 3, 5, 7, 9
  // and 11, so pplv 6 passes three of them and gives power level 3. Below pow_lv both counters
  // keep their present values.
  for (int step = 0; step <= 5; ++step)
    if (pplv >= pow_lv + 2 * step) POW_LV = POW_LV_PLUS = step + 1;

  startRoutine("POW_LV_PATTEN1", POW_LV_PATTEN1());
}

void PP_ENERGY::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("EP_MISSLE")) {
    const EP_MISSLE* shot = other.get<EP_MISSLE>();
    if (!shot) return;
    startRoutine("Paten1", Paten1());
    // Ends an earlier blink before starting a new one. Without this, a hit 1 s after another would
    // have its panel closed by the older run at about 3.1 s instead of its own 4.1 s.
    stopRoutine("Paten2");
    startRoutine("Paten2", Paten2());
    PP_ENEGY -= shot->DAMAGE;
    if (PP_ENEGY <= 0) startRoutine("PP_DEAD", PP_DEAD());
  } else if (other.compareTag("ENEMY_PLANE")) {
    const EP_ENERGY* enemy = other.get<EP_ENERGY>();
    // Planes that deal no damage cause neither jolt nor blink; the negated test also turns away
    // NaN. Shots have no such test, so a shot with 0 damage still blinks the craft.
    if (!enemy || !(enemy->DAMAGE > 0)) return;
    PP_ENEGY -= enemy->DAMAGE;
    startRoutine("Paten1", Paten1());
    stopRoutine("Paten2");
    startRoutine("Paten2", Paten2());
    if (PP_ENEGY <= 0) startRoutine("PP_DEAD", PP_DEAD());
  } else if (other.compareTag("COIN")) {
    if (Coin_FX) {
      // Switched off first because activating an object that is already active would not restart
      // the effect.
      Coin_FX->setActive(false);
      Coin_FX->setActive(true);
    }
    playCoinSound(world());
  }
}

void PP_ENERGY::showEnergy() {
  const float fill = energyFraction(PP_ENEGY, PP_FULL_ENEGY);
  const std::string shown = energyText(PP_ENEGY);
  if (ProgressIndicator) ProgressIndicator->text = shown;
  if (LoadingBar) LoadingBar->fillAmount = fill;
  if (ProgressIndicator_TOP) ProgressIndicator_TOP->text = shown;
  if (LoadingBar_TOP) LoadingBar_TOP->fillAmount = fill;
}

void PP_ENERGY::loseEnergyWithoutBlink(float damage) {
  PP_ENEGY -= damage;
  showEnergy();
  // NOTE: without this check a craft emptied by pooled shots flew on at 0 or below, its energy
  // reading 0, until the next ordinary hit ended it.
  if (PP_ENEGY <= 0) startRoutine("PP_DEAD", PP_DEAD());
}

void PP_ENERGY::tintBody(bool red) {
  if (!PP) return;
  // NOTE: the craft models carry their colours in their materials (one colour per part), so the
  // whole body blinks and each part gets its own colour back; a plain white would bleach it.
  if (!partColoursTaken_) {
    // The own colours are read once, before the first red is written. Taking them again in the
    // middle of a blink would store red as a part's own colour.
    partColoursTaken_ = true;
    meshScratch_.clear();
    spriteScratch_.clear();
    PP->getAllInChildren(meshScratch_, true);
    PP->getAllInChildren(spriteScratch_, true);
    for (sky::MeshRenderer* m : meshScratch_) partColours_.push_back({m, nullptr, m->color});
    for (sky::SpriteRenderer* sp : spriteScratch_) partColours_.push_back({nullptr, sp, sp->color});
  }
  // Each entry holds either a mesh or a sprite, so one of the two references is empty by design.
  for (const PartColour& part : partColours_) {
    const sky::Color c = red ? kRed : part.own;
    if (sky::MeshRenderer* m = part.mesh.get()) m->color = c;
    if (sky::SpriteRenderer* sp = part.sprite.get()) sp->color = c;
  }
}

void PP_ENERGY::setContactVolume(bool on) {
  if (auto* box = object().get<sky::BoxCollider>()) box->setEnabled(on);
}

// The drop is relative but the return is absolute, so the camera's rest position must be its local
// origin. Two jolts within 0.13 s lower it to -3 and then -6, and the reset still brings it back
// exactly.
sky::Routine PP_ENERGY::Paten1() {
  playSound(world(), PlaySound::CraftHit);
  if (PARANT_MCTRL) PARANT_MCTRL->startDamagePatten();
  if (PARANT_MC) {
    sky::Vec3 p = PARANT_MC->localPosition();
    p.y -= 3.f;
    PARANT_MC->setLocalPosition(p);
  }
  co_await sky::wait(0.13f);
  if (PARANT_MC) PARANT_MC->setLocalPosition({0, 0, 0});
}

sky::Routine PP_ENERGY::Paten2() {
  // onContactEnter starts this routine before it subtracts a shot's damage; the one-frame wait
  // makes showEnergy display the reduced value.
  co_await sky::nextFrame();
  setActive(CANV, true);
  showEnergy();
  setActive(mini_bob, true);
  // Contacts stay off through red, own colour and red again, 0.2 s each. The panel then stays
  // another 2.5 s while the craft can already be hit.
  setContactVolume(false);
  tintBody(true);
  co_await sky::wait(0.2f);
  tintBody(false);
  co_await sky::wait(0.2f);
  tintBody(true);
  co_await sky::wait(0.2f);
  setContactVolume(true);
  tintBody(false);
  co_await sky::wait(2.5f);
  setActive(CANV, false);
}

sky::Routine PP_ENERGY::Paten3() {
  co_await sky::nextFrame();
  setActive(CANV, true);
  showEnergy();
  co_await sky::wait(2.5f);
  setActive(CANV, false);
}

sky::Routine PP_ENERGY::POW_LV_PATTEN1() {
  // The levels are read after the wait, so a change to POW_LV made within it still counts.
  co_await sky::wait(0.05f);
  switchWeaponSets();
}

// Runs in three stages: halt and first explosion at once, second explosion and panel after 0.5 s,
// slow motion and removal 0.01 s later. The model has to exist until the end, since its position
// is used for the second explosion.
sky::Routine PP_ENERGY::PP_DEAD() {
  if (ProgressIndicator) ProgressIndicator->object().setActive(false);
  if (ProgressIndicator_TOP) ProgressIndicator_TOP->object().setActive(false);
  // Several sequences may run side by side: a wingman already marked for removal is skipped.
  if (sky::GameObject* wingman = find("MINI_PLAYER_PLANE_0(Clone)")) world().destroy(wingman);
  setContactVolume(false);
  if (bob) world().spawn(*bob.get(), object().position(), object().rotation());
  if (PARANT_MCTRL) PARANT_MCTRL->Speed = 0;
  if (PARANT_MC) PARANT_MC->setLocalPosition({0, 0, 0});
  if (sky::GameObject* body = find("PLAYER_PLANE"))
    if (auto* glide = body->get<PC_CTRL_COORDINATE>()) glide->Speed = 0;

  co_await sky::wait(0.5f);
  if (bob) world().spawn(*bob.get(), object().position(), object().rotation());
  MISSION_CL = find("MISSION_CLEAR");
  // When a "MISSION_CLEAR" object is found, the game-over panel stays closed, so a craft lost
  // after the win does not cover the result.
  if (!MISSION_CL) {
    if (sky::GameObject* holder = find("DEAD_PANNEL_1"))
      if (sky::GameObject* panel = holder->findChild("DEAD_PANNEL")) panel->setActive(true);
  }

  co_await sky::wait(0.01f);
  if (sky::GameObject* ctrl = find("PLAYER_CTRL"))
    if (auto* steering = ctrl->get<PP_CTRL>()) steering->TIME_SPEED = 0.1f;
  world().setTimeScale(0.1f);
  world().destroy(&object());
}

// Does not stop an earlier run of the same name, so repeated calls can overlap. The names are
// case-sensitive and must match exactly.
bool PP_ENERGY::startByName(std::string_view name) {
  if (name == "Paten1") {
    startRoutine("Paten1", Paten1());
  } else if (name == "Paten2") {
    startRoutine("Paten2", Paten2());
  } else if (name == "Paten3") {
    startRoutine("Paten3", Paten3());
  } else if (name == "POW_LV_PATTEN1") {
    startRoutine("POW_LV_PATTEN1", POW_LV_PATTEN1());
  } else if (name == "PP_DEAD") {
    startRoutine("PP_DEAD", PP_DEAD());
  } else {
    return false;
  }
  return true;
}

// --- PP_ENERGY_MINI ---

void PP_ENERGY_MINI::fields(sky::FieldVisitor& v) {
  v.field("PSM", PSM);
  listWeaponSets(v);
}

// Unlike the main craft, the wingman computes no level here, and its weapon sets stay as they are
// until POW_LV_PATTEN1 runs.
void PP_ENERGY_MINI::start() {
  if (sky::GameObject* o = find("PP_SELECT_MG")) PSM = o->get<PP_SELECT_MG>();
}

sky::Routine PP_ENERGY_MINI::POW_LV_PATTEN1() {
  co_await sky::wait(0.05f);
  switchWeaponSets();
}

bool PP_ENERGY_MINI::startByName(std::string_view name) {
  if (name != "POW_LV_PATTEN1") return false;
  startRoutine("POW_LV_PATTEN1", POW_LV_PATTEN1());
  return true;
}
