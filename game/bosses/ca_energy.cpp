/*
 * Keeps the escort's energy and turns hits into a flash, a display refresh and, at 0 or below, the
 * loss of the run. A contact starts Paten1 for the flash and Paten2 for the display, then lowers
 * PP_ENEGY, which Paten2 reads after its delay. Separately, update counts time towards a single
 * reset of the end-volume counters.
 */
#include "game/bosses/ca_energy.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "game/bosses/boss_family.h"
#include "game/player/pp_energy.h"

SKY_REGISTER_COMPONENT(CA_ENERGY);

namespace {
constexpr sky::Color kHitTint{1, 0.34509805f, 0.34509805f, 1};
constexpr sky::Color kWhite{1, 1, 1, 1};
constexpr float kFlashStep = 0.05f;
constexpr float kDisplayDelay = 0.05f;

bool hurts(const sky::GameObject& other) {
  return other.compareTag("EP_MISSLE") || other.compareTag("ENEMY_PLANE");
}
}  // namespace

void CA_ENERGY::fields(sky::FieldVisitor& v) {
  v.field("PP", PP);
  v.field("monster_2", monster_2);
  v.field("PP_ENEGY", PP_ENEGY);
  v.field("DAMAGE", DAMAGE);
  v.field("PARANT_MC", PARANT_MC);
  v.field("bob", bob);
  v.field("ProgressIndicator", ProgressIndicator);
  v.field("LoadingBar", LoadingBar);
  v.field("CANV", CANV);
  v.field("CL_TIME_LIMIT", CL_TIME_LIMIT);
  v.field("CL_TIME", CL_TIME);
  v.field("CL_TIME_ON", CL_TIME_ON);
  v.field("EP_END", EP_END_0);
  v.field("EP_END_1", EP_END_1);
}

void CA_ENERGY::start() {
  startRoutine("Paten2", Paten2());
}

void CA_ENERGY::update() {
  CL_TIME += deltaTime();
  // CL_TIME_ON is the latch that keeps the reset from repeating, as CL_TIME goes on growing. A
  // limit of 0 triggers the reset in the first update.
  if (!CL_TIME_ON && CL_TIME >= CL_TIME_LIMIT) {
    EP_END_RESET();
    CL_TIME_ON = true;
  }
}

void CA_ENERGY::EP_END_RESET() {
  if (EP_END* e = EP_END_0.get()) e->MISS_EP_counter = 0;
  if (EP_END* e = EP_END_1.get()) e->MISS_EP_counter = 0;
}

void CA_ENERGY::onContactEnter(sky::GameObject& other) {
  // NOTE: pickups ("ITEM") have no effect on the escort.
  if (!hurts(other) || destroyed_) return;
  startRoutine("Paten1", Paten1());
  // Drops a refresh that is still waiting, so two hits within 0.05 s share the later one.
  stopRoutine("Paten2");
  startRoutine("Paten2", Paten2());
  // The display still shows the lowered value, because Paten2 waits before it reads. From 100 the
  // first hit leaves 45 and the second -10, which destroys the escort.
  PP_ENEGY -= kHitCost;
  if (PP_ENEGY <= 0) destroyEscort();
}

void CA_ENERGY::destroyEscort() {
  // Set before anything else, so further contacts are ignored and the death sequence is not
  // started twice.
  destroyed_ = true;
  if (sky::GameObject* blast = bob.get()) {
    blast->setActive(true);
    // Must come before the destroy below, so that the blast no longer hangs under the escort when
    // that is removed.
    blast->detach();
  }
  world().destroy(&object());
  if (sky::GameObject* extra = monster_2.get()) world().destroy(extra);
  // The escort is what this stage is about: losing it loses the run.
  if (sky::GameObject* craft = find("PLAYER_PLANE_0(Clone)"))
    if (PP_ENERGY* energy = craft->get<PP_ENERGY>()) energy->startByName("PP_DEAD");
}

sky::Routine CA_ENERGY::Paten1() {
  sky::MeshRenderer* mesh = PP ? PP->getInChildren<sky::MeshRenderer>(true) : nullptr;
  if (mesh) mesh->color = kHitTint;
  co_await sky::wait(kFlashStep);
  // Looked up again because the model may have been removed during the wait, which would leave the
  // earlier pointer dangling.
  mesh = PP ? PP->getInChildren<sky::MeshRenderer>(true) : nullptr;
  if (mesh) mesh->color = kWhite;
  co_await sky::wait(kFlashStep);
}

sky::Routine CA_ENERGY::Paten2() {
  co_await sky::wait(kDisplayDelay);
  boss::activate(CANV);
  if (sky::UIText* text = ProgressIndicator.get()) {
    // Casting NaN or infinity to an integer is undefined, so such values show as 0. The fraction
    // is cut, not rounded: 45.9 gives "45%".
    const double shown = std::isfinite(PP_ENEGY) ? std::trunc(PP_ENEGY) : 0.0;
    text->text = std::to_string(static_cast<long long>(shown)) + "%";
  }
  if (sky::UIImage* bar = LoadingBar.get()) bar->fillAmount = PP_ENEGY / 100.f;
}
