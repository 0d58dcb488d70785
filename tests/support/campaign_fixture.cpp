/*
 * Boots worlds on the shipped content and gives tests ways to search them. The StageWorld
 * constructor installs the library, then boots the persistent objects, and then writes the craft
 * and wingman choice into the profile, so a stage loaded afterwards starts with that choice in
 * place. The library is a single static instance handed to each StageWorld, so a change made to it
 * in one test would carry over into later ones.
 */
#include "tests/support/campaign_fixture.h"

#include <algorithm>
#include <cstdlib>

#include "engine/content/library.h"
#include "game/core/data_manager.h"
#include "game/run/stage_session.h"

namespace stages {

std::string contentDir() {
  if (const char* dir = std::getenv("SKY_SOURCE_DIR")) return std::string(dir) + "/content";
  return std::string(SKY_SOURCE_DIR) + "/content";
}

std::shared_ptr<sky::content::Library> library() {
  static std::shared_ptr<sky::content::Library> lib = sky::content::loadLibrary(contentDir());
  return lib;
}

std::vector<std::string> stageNames() {
  // Pairs compare by number first, so A_STAGE_2 comes before A_STAGE_12; sorting the names as text
  // would reverse them.
  std::vector<std::pair<int, std::string>> found;
  for (const std::string& name : library()->sceneNames())
    if (name.rfind("A_STAGE_", 0) == 0) found.emplace_back(std::atoi(name.c_str() + 8), name);
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (auto& [n, name] : found) out.push_back(name);
  return out;
}

StageWorld::StageWorld(uint64_t seed, int craft, int wingman, bool hard) {
  sky::WorldConfig cfg;
  cfg.seed = seed;
  world = std::make_unique<sky::World>(cfg);
  world->platform().log().setEcho(false);
  sky::content::install(*world, library());
  bootPersistentObjects(*world, hard);
  if (DataManager* dm = DataManager::instance(*world)) {
    dm->nowPlayer.craftNumber = craft;
    dm->nowPlayer.wingmanNumber = wingman;
  }
}

bool StageWorld::load(const std::string& scene) {
  return world->loadSceneNow(scene);
}

std::vector<std::string> StageWorld::contentErrors() const {
  std::vector<std::string> out;
  for (const std::string& line : world->platform().log().lines())
    if (line.rfind("content:", 0) == 0) out.push_back(line);
  return out;
}

std::vector<sky::GameObject*> allObjects(const sky::World& w) {
  std::vector<sky::GameObject*> roots, out;
  w.roots(roots);
  // Roots and children are pushed in reverse because the stack pops from its back; siblings
  // therefore come out in their own order, each parent ahead of its children.
  std::vector<sky::GameObject*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    sky::GameObject* o = stack.back();
    stack.pop_back();
    out.push_back(o);
    const auto& kids = o->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

sky::GameObject* findAny(const sky::World& w, const std::string& name) {
  for (sky::GameObject* o : allObjects(w))
    if (o->name() == name) return o;
  return nullptr;
}

}  // namespace stages
