#include "game/bosses/boss_energy_bar.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/enemies/ep_energy.h"

SKY_REGISTER_COMPONENT(BOSS_ENERGY_BAR);

namespace {
// Room for the parts of the biggest boss (the hive has 48), so that the fight does not allocate.
constexpr size_t kPartReserve = 64;
}  // namespace

void BOSS_ENERGY_BAR::fields(sky::FieldVisitor& v) {
  v.field("BOSS", BOSS);
  v.field("MISSION_CL", MISSION_CL);
  v.field("BAR", BAR);
  v.field("FILL", FILL);
}

void BOSS_ENERGY_BAR::prepare() {
  object().setPresentationOnly(true);
  parts_.reserve(kPartReserve);
  scratch_.reserve(kPartReserve);
}

void BOSS_ENERGY_BAR::onEnable() {
  if (!taken_) takeParts();
  lateUpdate();
}

void BOSS_ENERGY_BAR::takeParts() {
  taken_ = true;
  parts_.clear();
  total_ = 0;
  if (!BOSS) return;
  scratch_.clear();
  BOSS->getAllInChildren(scratch_, true);
  for (EP_ENERGY* e : scratch_) {
    if (!e->DESTROY_DEAD) continue;
    // NOTE: the parts have not started yet (the zone just woke), so this is their energy before
    // the stage scales it; each part is followed as a share of its own full energy, which makes
    // the scaling drop out of the sum.
    const float energy = std::max(e->EP_ENEGY, 0.f);
    parts_.push_back({e, energy});
    total_ += energy;
  }
}

float BOSS_ENERGY_BAR::left() const {
  if (total_ <= 0) return 0.f;
  float sum = 0;
  for (const Part& p : parts_) {
    const EP_ENERGY* e = p.energy.get();
    if (!e) continue;  // beaten: the part's object is gone
    // Before its first frame a part's energy is the unscaled one it had at the start.
    const float full = e->ORIGINAL_EP_ENEGY > 0 ? e->ORIGINAL_EP_ENEGY : p.atStart;
    if (full > 0) sum += p.atStart * std::clamp(e->EP_ENEGY / full, 0.f, 1.f);
  }
  return std::clamp(sum / total_, 0.f, 1.f);
}

void BOSS_ENERGY_BAR::lateUpdate() {
  const float fill = left();
  const bool fighting = BOSS && BOSS->activeInHierarchy() && fill > 0 &&
                        !(MISSION_CL && MISSION_CL->activeInHierarchy());
  if (FILL) FILL->fillAmount = fill;
  if (!BAR || BAR->activeSelf() == fighting) return;
  // The bar going as the boss falls (its last part or the boss itself gone) is felt in the hand.
  if (!fighting && shownFight_ && (fill <= 0 || !BOSS))
    world().platform().haptics().pulse(sky::HapticPulse::BossFall);
  shownFight_ = fighting;
  BAR->setActive(fighting);
}
