/*
 * Turns contacts with enemy shots and bodies into lost energy, a hit blink and finally the death
 * sequence, and picks weapon sets from the craft's level. start() derives full energy and power
 * levels from the profile; after that onContactEnter() lowers the energy and starts timed routines
 * that run side by side. The blink switches the contact volume off for a while, which spaces out
 * ordinary hits. Hits without a blink share the same damage scaling and death check. The wingman
 * has no energy here and shares only the weapon set switching.
 */
#include "game/player/craft_energy.h"

#include <cmath>

#include "engine/display/format.h"
#include "engine/physics/collider.h"
#include "game/core/craft_growth.h"
#include "game/core/data_manager.h"
#include "game/core/shared_audio.h"
#include "game/core/stage_context.h"
#include "game/enemies/enemy_energy.h"
#include "game/enemies/enemy_shot.h"
#include "game/player/steering.h"
#include "game/shared/field_lookup.h"

namespace {
constexpr sky::Color kRed{1, 0, 0, 1};
// Room for the drawable parts of a craft body (a craft model has a few dozen).
constexpr size_t kPartReserve = 64;

// Ignores an empty reference, so a model may leave out weapon sets, spark or panel.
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
      // The search ends at the first audio owner, even if its field holds no audio source and
      // nothing was played.
      return;
    }
  }
}
}  // namespace

// Steps up one level at a time, so each exclusive set switched on is switched off again by the
// next step. With powLv 3, step 2 swaps set 1 for set 2, step 3 swaps set 2 for set 3, and the
// loop ends because 3 > 3 fails. Level 1 touches nothing and relies on the model's initial state.
void applyWeaponSets(int powLv, int powLvPlus, std::array<sky::ObjRef, 6>& exclusive,
                     std::array<sky::ObjRef, 6>& cumulative) {
  for (int n = 2; n <= 6 && powLv > n - 1; ++n) {
    setActive(exclusive[static_cast<size_t>(n - 2)], false);
    setActive(exclusive[static_cast<size_t>(n - 1)], true);
  }
  // With powLvPlus 3 this switches on sets 2 and 3, at indexes 1 and 2.
  for (int n = 2; n <= 6 && powLvPlus > n - 1; ++n)
    setActive(cumulative[static_cast<size_t>(n - 1)], true);
}

// --- WeaponSetLevels ---

void WeaponSetLevels::listWeaponSets(sky::FieldVisitor& v) {
  v.field("POW_LV", powerLevel);
  v.field("POW_LV_PLUS", cumulativePowerLevel);
  sky::numberedFields(v, "WP_POW_LV", weaponSets);
  sky::numberedFields(v, "WP_POW_PLUS_LV", cumulativeWeaponSets);
}

void WeaponSetLevels::switchWeaponSets() {
  applyWeaponSets(powerLevel, cumulativePowerLevel, weaponSets, cumulativeWeaponSets);
}

// --- PP_ENERGY ---

void CraftEnergy::fields(sky::FieldVisitor& v) {
  v.field("PP", body);
  v.field("PP_ENEGY", energy);
  v.field("PP_FULL_ENEGY", fullEnergy);
  v.field("DAMAGE", damage);
  v.field("PARANT_MCTRL", unusedRig);
  v.field("PARANT_MC", unusedRigObject);
  v.field("PLAYER_CTRL", unusedSteering);
  v.field("DEAD_PANNEL", gameOverPanel);
  v.field("MISSION_CL", stageClear);
  v.field("POUSE", unusedPauseButton);
  v.field("PSM", craftLoader);
  v.field("bob", bob);
  v.field("mini_bob", hitSpark);
  v.field("Coin_FX", coinEffect);
  listWeaponSets(v);
  v.field("ProgressIndicator", barText);
  v.field("LoadingBar", bar);
  v.field("CANV", energyPanel);
  v.field("ProgressIndicator_TOP", topEnergyText);
  v.field("LoadingBar_TOP", topEnergyBar);
  v.field("CANV_TOP", unusedTopPanel);
  listMainFlags(v);
  v.field("PP_99", specialCraft);
  v.field("pplv", pplv);
  v.field("pow_lv", baseLevel);
}

// If several flags are set, the lowest number wins.
int CraftEnergy::craftNumber() const {
  // NOTE: craft 6 has no flag that counts; its model carries no level.
  for (int n = 1; n <= 11; ++n)
    if (countsMain(n)) return n;
  return 0;
}

void CraftEnergy::start() {
  partColours_.clear();
  partColoursTaken_ = false;
  partColours_.reserve(kPartReserve);
  meshScratch_.reserve(kPartReserve);
  spriteScratch_.reserve(kPartReserve);
  const PlayerData* profile = currentProfile(world());
  const int craft = craftNumber();
  // Without a craft flag or a profile the energy is computed for level 0.
  const int level = craft && profile ? mainCraftLevel(*profile, craft) : 0;

  float e = growByLevels(100.f, level);
  // Replaces the grown value, so the level has no influence on the special craft's energy.
  if (specialCraft) e = 99999.f;
  energy = fullEnergy = e;

  if (sky::GameObject* o = find("MAIN_CTRL")) unusedRig = o->get<ScrollingRig>();
  unusedRigObject = find("Main Camera");
  if (sky::GameObject* o = find("PP_SELECT_MG")) craftLoader = o->get<CraftLoader>();
  if (sky::GameObject* o = find("ProgressIndicator_TOP")) topEnergyText = o->get<sky::UIText>();
  if (sky::GameObject* o = find("LoadingBar_TOP")) topEnergyBar = o->get<sky::UIImage>();
  // The top display gets its starting values here, because showEnergy() is otherwise reached only
  // through hits or the panel routine.
  if (topEnergyText) topEnergyText->text = energyText(energy);
  if (topEnergyBar) topEnergyBar->fillAmount = energyFraction(energy, fullEnergy);

  // A model without a craft number keeps the pplv it was given through its fields.
  if (craft) pplv = level;
  // Thresholds lie two levels apart, and the last one reached wins. With baseLevel 3 they are 3,
  // 5, 7, 9, 11 and 13, so pplv 8 gives power level 3. Below baseLevel both counters keep their
  // earlier values.
  for (int step = 0; step <= 5; ++step)
    if (pplv >= baseLevel + 2 * step) powerLevel = cumulativePowerLevel = step + 1;

  startRoutine(&CraftEnergy::switchWeaponSetsSoon);
}

void CraftEnergy::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("EP_MISSLE")) {
    const EnemyShot* shot = other.get<EnemyShot>();
    if (!shot) return;
    startRoutine(&CraftEnergy::phaseOne);
    // A blink still running is ended first; its remaining steps would otherwise switch the contact
    // volume back on and hide the panel in the middle of the new blink.
    stopRoutine(&CraftEnergy::phaseTwo);
    startRoutine(&CraftEnergy::phaseTwo);
    energy -= hitEnergy(shot->damage);
    if (energy <= 0) startRoutine(&CraftEnergy::deathSequence);
  } else if (other.compareTag("ENEMY_PLANE")) {
    const EnemyEnergy* enemy = other.get<EnemyEnergy>();
    // A body without positive damage causes neither energy loss nor a blink.
    if (!enemy || !(enemy->damage > 0)) return;
    energy -= hitEnergy(enemy->damage);
    startRoutine(&CraftEnergy::phaseOne);
    stopRoutine(&CraftEnergy::phaseTwo);
    startRoutine(&CraftEnergy::phaseTwo);
    if (energy <= 0) startRoutine(&CraftEnergy::deathSequence);
  } else if (other.compareTag("COIN")) {
    // The coin adds its own value to the score; the craft contributes only the effect and the
    // sound.
    if (coinEffect) {
      coinEffect->setActive(false);
      coinEffect->setActive(true);
    }
    playCoinSound(world());
  }
}

void CraftEnergy::showEnergy() {
  const float fill = energyFraction(energy, fullEnergy);
  const std::string shown = energyText(energy);
  if (barText) barText->text = shown;
  if (bar) bar->fillAmount = fill;
  if (topEnergyText) topEnergyText->text = shown;
  if (topEnergyBar) topEnergyBar->fillAmount = fill;
}

// With a hitFactor of 0.5, a shot of damage 20 takes 10 energy.
float CraftEnergy::hitEnergy(float damage) {
  const StageContext* lv = StageContext::instance(world());
  return lv ? damage * lv->hitFactor : damage;
}

void CraftEnergy::loseEnergyWithoutBlink(float amount) {
  energy -= hitEnergy(amount);
  // No blink is started here, so the displays must be refreshed directly.
  showEnergy();
  // NOTE: without this check a craft emptied by pooled shots flew on at 0 or below, its energy
  // reading 0, until the next ordinary hit ended it.
  if (energy <= 0) startRoutine(&CraftEnergy::deathSequence);
}

void CraftEnergy::tintBody(bool red) {
  if (!body) return;
  // NOTE: the craft models carry their colours in their materials (one colour per part), so the
  // whole body blinks and each part gets its own colour back; a plain white would bleach it.
  if (!partColoursTaken_) {
    // The colours are taken only once, before the first tint. Taking them again during a blink
    // would record red as a part's own colour.
    partColoursTaken_ = true;
    meshScratch_.clear();
    spriteScratch_.clear();
    body->getAllInChildren(meshScratch_, true);
    body->getAllInChildren(spriteScratch_, true);
    // Each entry fills one of the two references and leaves the other empty; the loop below skips
    // the empty one.
    for (sky::MeshRenderer* m : meshScratch_) partColours_.push_back({m, nullptr, m->color});
    for (sky::SpriteRenderer* sp : spriteScratch_) partColours_.push_back({nullptr, sp, sp->color});
  }
  for (const PartColour& part : partColours_) {
    const sky::Color c = red ? kRed : part.own;
    if (sky::MeshRenderer* m = part.mesh.get()) m->color = c;
    if (sky::SpriteRenderer* sp = part.sprite.get()) sp->color = c;
  }
}

void CraftEnergy::setContactVolume(bool on) {
  if (auto* box = object().get<sky::BoxCollider>()) box->setEnabled(on);
}

sky::Routine CraftEnergy::phaseOne() {
  playSound(world(), PlaySound::CraftHit);
  if (unusedRig) unusedRig->startDamageFlash();
  if (unusedRigObject) {
    // The jolt is relative but the way back is absolute: the camera's rest position must be its
    // local origin. Overlapping jolts may add up, yet none leaves a lasting offset.
    sky::Vec3 p = unusedRigObject->localPosition();
    p.y -= 3.f;
    unusedRigObject->setLocalPosition(p);
  }
  co_await sky::wait(0.13f);
  if (unusedRigObject) unusedRigObject->setLocalPosition({0, 0, 0});
}

sky::Routine CraftEnergy::phaseTwo() {
  // The shot branch of onContactEnter() starts this routine before it subtracts the damage.
  // Waiting a frame makes showEnergy() display the energy after the hit.
  co_await sky::nextFrame();
  setActive(energyPanel, true);
  showEnergy();
  setActive(hitSpark, true);
  // The volume stays off through the three 0.2 s waits that follow: red, own colours, red. The
  // panel outlasts them by 2.5 s and closes about 3.1 s after it opened.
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
  setActive(energyPanel, false);
}

// Leaves the tint and the contact volume alone, so the craft can still be hit while the panel
// shows.
sky::Routine CraftEnergy::phaseThree() {
  co_await sky::nextFrame();
  setActive(energyPanel, true);
  showEnergy();
  co_await sky::wait(2.5f);
  setActive(energyPanel, false);
}

sky::Routine CraftEnergy::switchWeaponSetsSoon() {
  co_await sky::wait(0.05f);
  switchWeaponSets();
}

sky::Routine CraftEnergy::deathSequence() {
  if (barText) barText->object().setActive(false);
  if (topEnergyText) topEnergyText->object().setActive(false);
  // Several sequences may run side by side: a wingman already marked for removal is skipped.
  if (sky::GameObject* wingman = find("MINI_PLAYER_PLANE_0(Clone)")) world().destroy(wingman);
  setContactVolume(false);
  if (bob) world().spawn(*bob.get(), object().position(), object().rotation());
  // Stops both the stage scroll and the craft body's glide, so the second explosion appears where
  // the craft was halted.
  if (unusedRig) unusedRig->speed = 0;
  if (unusedRigObject) unusedRigObject->setLocalPosition({0, 0, 0});
  if (sky::GameObject* bodyObject = find("PLAYER_PLANE"))
    if (auto* glide = bodyObject->get<CraftBody>()) glide->speed = 0;

  co_await sky::wait(0.5f);
  if (bob) world().spawn(*bob.get(), object().position(), object().rotation());
  // Looked up only after the wait: if the stage-clear object exists by now, the game-over panel
  // stays closed.
  stageClear = find("MISSION_CLEAR");
  if (!stageClear) {
    if (sky::GameObject* holder = find("DEAD_PANNEL_1"))
      if (sky::GameObject* panel = holder->findChild("DEAD_PANNEL")) panel->setActive(true);
  }

  co_await sky::wait(0.01f);
  if (sky::GameObject* ctrl = find("PLAYER_CTRL"))
    if (auto* steering = ctrl->get<Steering>()) steering->touchTimeScale = 0.1f;
  // The slowdown comes after both waits, so it cannot stretch them.
  world().setTimeScale(0.1f);
  // Must stay last, since the steps above still use this object and its references.
  world().destroy(&object());
}

// The names must match those in routines(). Unlike onContactEnter(), starting "Paten2" here does
// not stop a blink that is already running.
bool CraftEnergy::startByName(std::string_view name) {
  if (name == "Paten1") {
    startRoutine(&CraftEnergy::phaseOne);
  } else if (name == "Paten2") {
    startRoutine(&CraftEnergy::phaseTwo);
  } else if (name == "Paten3") {
    startRoutine(&CraftEnergy::phaseThree);
  } else if (name == "POW_LV_PATTEN1") {
    startRoutine(&CraftEnergy::switchWeaponSetsSoon);
  } else if (name == "PP_DEAD") {
    startRoutine(&CraftEnergy::deathSequence);
  } else {
    return false;
  }
  return true;
}

// --- PP_ENERGY_MINI ---

void WingmanPower::fields(sky::FieldVisitor& v) {
  v.field("PSM", craftLoader);
  listWeaponSets(v);
}

void WingmanPower::start() {
  // No power level is derived here. Code that changes the wingman's levels must also start
  // "POW_LV_PATTEN1" for the weapon sets to follow.
  if (sky::GameObject* o = find("PP_SELECT_MG")) craftLoader = o->get<CraftLoader>();
}

sky::Routine WingmanPower::switchWeaponSetsSoon() {
  co_await sky::wait(0.05f);
  switchWeaponSets();
}

bool WingmanPower::startByName(std::string_view name) {
  if (name != "POW_LV_PATTEN1") return false;
  startRoutine(&WingmanPower::switchWeaponSetsSoon);
  return true;
}

std::span<const sky::NamedRoutine<CraftEnergy>> CraftEnergy::routines() {
  // Static because the returned span only refers to the list, which must outlive the call.
  static const sky::NamedRoutine<CraftEnergy> kList[] = {
      {"Paten1", &CraftEnergy::phaseOne},
      {"Paten2", &CraftEnergy::phaseTwo},
      {"Paten3", &CraftEnergy::phaseThree},
      {"POW_LV_PATTEN1", &CraftEnergy::switchWeaponSetsSoon},
      {"PP_DEAD", &CraftEnergy::deathSequence}};
  return kList;
}

std::span<const sky::NamedRoutine<WingmanPower>> WingmanPower::routines() {
  static const sky::NamedRoutine<WingmanPower> kList[] = {
      {"POW_LV_PATTEN1", &WingmanPower::switchWeaponSetsSoon}};
  return kList;
}
