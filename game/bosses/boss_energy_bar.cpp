#include "game/bosses/boss_energy_bar.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/enemies/enemy_energy.h"

namespace {
// Room for the parts of the biggest boss (the hive has 48), so that the fight does not allocate.
constexpr size_t kPartReserve = 64;
}  // namespace

void BossEnergyBar::fields(sky::FieldVisitor& v) {
  v.field("BOSS", boss);
  v.field("MISSION_CL", stageClear);
  v.field("BAR", bar);
  v.field("FILL", fill);
}

void BossEnergyBar::prepare() {
  object().setPresentationOnly(true);
  parts_.reserve(kPartReserve);
  scratch_.reserve(kPartReserve);
}

void BossEnergyBar::onEnable() {
  if (!taken_) takeParts();
  lateUpdate();
}

void BossEnergyBar::takeParts() {
  taken_ = true;
  parts_.clear();
  total_ = 0;
  if (!boss) return;
  scratch_.clear();
  boss->getAllInChildren(scratch_, true);
  for (EnemyEnergy* e : scratch_) {
    if (!e->destroyOnDeath) continue;
    // NOTE: the parts have not started yet (the zone just woke), so this is their energy before
    // the stage scales it; each part is followed as a share of its own full energy, which makes
    // the scaling drop out of the sum.
    const float energy = std::max(e->energy, 0.f);
    parts_.push_back({e, energy});
    total_ += energy;
  }
}

float BossEnergyBar::left() const {
  if (total_ <= 0) return 0.f;
  float sum = 0;
  for (const Part& p : parts_) {
    const EnemyEnergy* e = p.energy.get();
    if (!e) continue;  // beaten: the part's object is gone
    // Before its first frame a part's energy is the unscaled one it had at the start.
    const float full = e->fullEnergy > 0 ? e->fullEnergy : p.atStart;
    if (full > 0) sum += p.atStart * std::clamp(e->energy / full, 0.f, 1.f);
  }
  return std::clamp(sum / total_, 0.f, 1.f);
}

void BossEnergyBar::lateUpdate() {
  const float fillShare = left();
  const bool fighting = boss && boss->activeInHierarchy() && fillShare > 0 &&
                        !(stageClear && stageClear->activeInHierarchy());
  if (fill) fill->fillAmount = fillShare;
  if (!bar || bar->activeSelf() == fighting) return;
  // The bar going as the boss falls (its last part or the boss itself gone) is felt in the hand.
  if (!fighting && shownFight_ && (fillShare <= 0 || !boss))
    world().platform().haptics().pulse(sky::HapticPulse::BossFall);
  shownFight_ = fighting;
  bar->setActive(fighting);
}
