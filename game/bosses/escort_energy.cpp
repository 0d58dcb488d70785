/*
 * Keeps a percentage energy for an escorted object and turns harmful contacts into damage, a tint
 * flash and a delayed display refresh. A contact starts both routines and then subtracts the cost;
 * the display routine waits before it reads the energy, so it shows the value after the hit. When
 * the energy reaches 0 or less, the escort is destroyed once and the craft's death routine is
 * started by name. Independently of this, update() counts time and zeroes two end-volume counters
 * a single time.
 */
#include "game/bosses/escort_energy.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "game/bosses/boss_family.h"
#include "game/player/craft_energy.h"

namespace {
constexpr sky::Color kHitTint{1, 0.34509805f, 0.34509805f, 1};
constexpr sky::Color kWhite{1, 1, 1, 1};
constexpr float kFlashStep = 0.05f;
constexpr float kDisplayDelay = 0.05f;

bool hurts(const sky::GameObject& other) {
  return other.compareTag("EP_MISSLE") || other.compareTag("ENEMY_PLANE");
}
}  // namespace

void EscortEnergy::fields(sky::FieldVisitor& v) {
  v.field("PP", escortModel);
  v.field("monster_2", bodyPart2);
  v.field("PP_ENEGY", energy);
  v.field("DAMAGE", damage);
  v.field("PARANT_MC", unusedRigObject);
  v.field("bob", bob);
  v.field("ProgressIndicator", barText);
  v.field("LoadingBar", bar);
  v.field("CANV", energyPanel);
  v.field("CL_TIME_LIMIT", resetAfter);
  v.field("CL_TIME", elapsed);
  v.field("CL_TIME_ON", countersReset);
  v.field("EP_END", endVolume);
  v.field("EP_END_1", secondEndVolume);
}

void EscortEnergy::start() {
  startRoutine(&EscortEnergy::phaseTwo);
}

void EscortEnergy::update() {
  elapsed += deltaTime();
  // With resetAfter left at 0 the reset happens on the first update. A scene that sets
  // countersReset to true beforehand gets no reset.
  if (!countersReset && elapsed >= resetAfter) {
    resetEndCounters();
    countersReset = true;
  }
}

void EscortEnergy::resetEndCounters() {
  if (EndVolume* e = endVolume.get()) e->missedEnemies = 0;
  if (EndVolume* e = secondEndVolume.get()) e->missedEnemies = 0;
}

void EscortEnergy::onContactEnter(sky::GameObject& other) {
  // NOTE: pickups ("ITEM") have no effect on the escort.
  if (!hurts(other) || destroyed_) return;
  startRoutine(&EscortEnergy::phaseOne);
  // Restarting the display routine restarts its 0.05 s wait, so hits in quick succession lead to
  // one refresh after the last of them.
  stopRoutine(&EscortEnergy::phaseTwo);
  startRoutine(&EscortEnergy::phaseTwo);
  // From 100, the first hit leaves 45 and the second gives -10, which destroys the escort.
  energy -= kHitCost;
  if (energy <= 0) destroyEscort();
}

void EscortEnergy::destroyEscort() {
  // Set before anything is removed, so that a further contact returns early and cannot run the
  // destruction twice.
  destroyed_ = true;
  if (sky::GameObject* blast = bob.get()) {
    blast->setActive(true);
    // Detached before the escort is destroyed; as its child the explosion would disappear with it.
    blast->detach();
  }
  world().destroy(&object());
  if (sky::GameObject* extra = bodyPart2.get()) world().destroy(extra);
  // The escort is what this stage is about: losing it loses the run.
  if (sky::GameObject* craft = find("PLAYER_PLANE_0(Clone)"))
    if (CraftEnergy* foundEnergy = craft->get<CraftEnergy>()) foundEnergy->startByName("PP_DEAD");
}

sky::Routine EscortEnergy::phaseOne() {
  sky::MeshRenderer* mesh =
      escortModel ? escortModel->getInChildren<sky::MeshRenderer>(true) : nullptr;
  if (mesh) mesh->color = kHitTint;
  co_await sky::wait(kFlashStep);
  // The model can vanish during the wait, so the mesh is looked up again instead of using a
  // pointer from before the suspension.
  mesh = escortModel ? escortModel->getInChildren<sky::MeshRenderer>(true) : nullptr;
  if (mesh) mesh->color = kWhite;
  co_await sky::wait(kFlashStep);
}

sky::Routine EscortEnergy::phaseTwo() {
  co_await sky::wait(kDisplayDelay);
  objects::activate(energyPanel);
  if (sky::UIText* text = barText.get()) {
    // Converting an infinite or NaN value to an integer is undefined, so such energy is shown as
    // 0. Truncation drops the fraction: 45.9 reads "45%".
    const double shown = std::isfinite(energy) ? std::trunc(energy) : 0.0;
    text->text = std::to_string(static_cast<long long>(shown)) + "%";
  }
  if (sky::UIImage* foundBar = bar.get()) foundBar->fillAmount = energy / 100.f;
}

std::span<const sky::NamedRoutine<EscortEnergy>> EscortEnergy::routines() {
  static const sky::NamedRoutine<EscortEnergy> kList[] = {{"Paten1", &EscortEnergy::phaseOne},
                                                          {"Paten2", &EscortEnergy::phaseTwo}};
  return kList;
}
