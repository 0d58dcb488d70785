// Shared set-up of the stage tests: the shipped content library and a world that starts a stage
// the way the game does when it boots straight into one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/library.h"
#include "engine/core/world.h"

namespace stages {

/// The content folder of the source tree.
std::string contentDir();
/// The shipped content, read once for all tests.
std::shared_ptr<sky::content::Library> library();
/// Names of the stage scenes "A_STAGE_<n>" in stage order.
std::vector<std::string> stageNames();

/// A world with the shipped content installed and the persistent objects booted.
struct StageWorld {
  explicit StageWorld(uint64_t seed = 7, int craft = 1, int wingman = 1, bool hard = false);
  /// Loads a stage now; false when the scene does not build.
  bool load(const std::string& scene);
  /// Log lines written by the content loader (errors of the data).
  std::vector<std::string> contentErrors() const;

  std::unique_ptr<sky::World> world;
};

/// Every object of the world (active or not), depth first.
std::vector<sky::GameObject*> allObjects(const sky::World& w);
/// The first object of that name anywhere (active or not), or nullptr.
sky::GameObject* findAny(const sky::World& w, const std::string& name);
/// Objects below `root` (root included) carrying a component of class T and active in the scene.
template <class T>
int countActive(sky::GameObject& root) {
  int n = 0;
  std::vector<sky::GameObject*> stack{&root};
  while (!stack.empty()) {
    sky::GameObject* o = stack.back();
    stack.pop_back();
    if (o->activeInHierarchy() && o->get<T>()) ++n;
    for (sky::GameObject* c : o->children()) stack.push_back(c);
  }
  return n;
}

}  // namespace stages
