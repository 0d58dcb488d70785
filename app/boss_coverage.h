// What a boss showed in a run: the states its animation players went through (its phases) and
// the groups of its guns that were switched on. The report compares each run with a reference
// run in which neither the boss nor the craft can fall, to tell which phases and guns a boss
// never reaches before it falls.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/refs.h"

namespace sky {
class World;
class GameObject;
}  // namespace sky

namespace sky::app {

class BossWatch {
 public:
  /// Watches the boss whose script is the component class `bossClass`. An endless watch keeps
  /// the boss's parts and the craft at full energy (the reference run).
  BossWatch(std::string bossClass, bool endless)
      : class_(std::move(bossClass)), endless_(endless) {}
  /// After a frame; looks every few frames.
  void afterFrame(World& w);
  /// What was shown: "state NAME" for a phase, "guns NAME" for a group of guns.
  const std::set<std::string>& shown() const { return shown_; }

 private:
  GameObject* findBoss(World& w);
  void look(World& w, GameObject& boss);

  std::string class_;
  bool endless_;
  ObjRef boss_;
  int64_t frame_ = 0;
  std::set<std::string> shown_;
  std::vector<GameObject*> stack_;
};

/// The items of `reference` reached in fewer than half of `runs` (each run's shown items). The
/// reference holds what the reference run showed and what any run showed (a phase that follows
/// the fall of a part is only reached where the part falls).
std::vector<std::string> missedItems(const std::vector<std::string>& reference,
                                     const std::vector<std::vector<std::string>>& runs);

}  // namespace sky::app
