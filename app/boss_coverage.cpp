#include "app/boss_coverage.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/enemies/enemy_energy.h"
#include "game/player/craft_energy.h"
#include "game/run/stage_session.h"

namespace sky::app {

namespace {
// Frames between looks at the boss, and between searches for it while it is not found.
constexpr int64_t kLookEvery = 3;
constexpr int64_t kSearchEvery = 30;
// The craft's object once the craft loader has spawned it.
constexpr const char* kCraftObject = "PLAYER_PLANE_0(Clone)";
// In the reference run a boss part's energy may fall (phases that start below a share of it
// come) but never below this share of its full energy: then it is full again.
constexpr float kEndlessFloor = 0.03f;
// Components that fire shots or send out enemies: a boss's guns.
constexpr std::string_view kGunClasses[] = {"BOSS_MISSLE_0", "EP_MISSLE_0", "EP_MISSLE_0_HIDE",
                                            "EP_MISSLE_HIDE_0", "ZZ_CREAT"};

bool isGun(const GameObject& o) {
  for (std::string_view c : kGunClasses)
    if (o.getByTypeName(c)) return true;
  return false;
}

// A gun is named by the group it sits in (its parent), or by itself when its parent is the boss.
std::string gunName(const GameObject& gun, const GameObject& boss) {
  const GameObject* p = gun.parent();
  return "guns " + (p && p != &boss ? p->name() : gun.name());
}
}  // namespace

GameObject* BossWatch::findBoss(World& w) {
  // The stage table names the boss's script; its spelling of the case may differ.
  auto same = [this](std::string_view name) {
    return name.size() == class_.size() &&
           std::equal(name.begin(), name.end(), class_.begin(), [](char a, char b) {
             return std::toupper(static_cast<unsigned char>(a)) ==
                    std::toupper(static_cast<unsigned char>(b));
           });
  };
  for (GameObject* o : w.objects()) {
    if (!o || !o->activeInHierarchy()) continue;
    for (const Component* c : o->components())
      if (same(c->typeName())) return o;
  }
  return nullptr;
}

void BossWatch::afterFrame(World& w) {
  ++frame_;
  GameObject* boss = boss_.get();
  if (!boss) {
    if (frame_ % kSearchEvery != 1) return;
    boss = findBoss(w);
    if (!boss) return;
    boss_ = boss;
  }
  if (endless_) {
    // The reference run: the craft cannot fall either.
    if (GameObject* craft = w.find(kCraftObject))
      if (CraftEnergy* e = craft->get<CraftEnergy>()) e->energy = e->fullEnergy;
  }
  // A run's watch ends with the stage: what the result panel shows is not the fight.
  if (!endless_ && currentOutcome(w) != RunOutcome::Running) return;
  if (frame_ % kLookEvery == 0 || endless_) look(w, *boss);
}

void BossWatch::look(World&, GameObject& boss) {
  if (!boss.activeInHierarchy()) return;
  stack_.assign(1, &boss);
  while (!stack_.empty()) {
    GameObject* o = stack_.back();
    stack_.pop_back();
    if (!o->activeInHierarchy()) continue;
    if (endless_)
      if (EnemyEnergy* e = o->get<EnemyEnergy>())
        if (e->energy < kEndlessFloor * e->fullEnergy) e->energy = e->fullEnergy;
    if (const Animator* a = o->get<Animator>()) shown_.insert("state " + a->state);
    if (isGun(*o)) shown_.insert(gunName(*o, boss));
    for (GameObject* c : o->children()) stack_.push_back(c);
  }
}

std::vector<std::string> missedItems(const std::vector<std::string>& reference,
                                     const std::vector<std::vector<std::string>>& runs) {
  std::vector<std::string> missed;
  for (const std::string& item : reference) {
    size_t reached = 0;
    for (const std::vector<std::string>& r : runs)
      reached += std::find(r.begin(), r.end(), item) != r.end() ? 1 : 0;
    if (2 * reached < runs.size()) missed.push_back(item);
  }
  return missed;
}

}  // namespace sky::app
