/*
 * Provides two worlds for story tests. StoryWorld holds little more than the profile singleton,
 * and tests add a camera rig or tagged volumes as they need them; Game sets up the full content
 * over a data folder of its own and can read the save file back. Both advance by ticking whole
 * frames against the world's game clock, so waits depend on simulated time, not on how fast the
 * machine runs.
 */
#include "tests/support/story_fixture.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/options.h"
#include "app/setup.h"
#include "engine/display/display.h"
#include "engine/physics/collider.h"
#include "engine/platform/platform.h"
#include "game/core/data_manager.h"
#include "game/core/scrolling_rig.h"
#include "game/run/stage_session.h"

namespace st {

StoryWorld::StoryWorld() {
  world_.platform().log().setEcho(false);
  world_.create("DataManager")->add<DataManager>();
}

PlayerData& StoryWorld::profile() {
  return DataManager::instance(world_)->nowPlayer;
}

void StoryWorld::runGame(float seconds) {
  // The microsecond taken off absorbs rounding: a sum of frame times that lands just short of the
  // target doesn't cost one more frame.
  const double until = now() + seconds - 1e-6;
  while (now() < until) world_.tick();
}

bool StoryWorld::runUntil(const std::function<bool()>& done, float maxSeconds) {
  const double until = now() + maxSeconds;
  // The condition is tested before the clock, so one that already holds runs no frame, and one met
  // on the frame that reaches the limit still counts.
  while (!done()) {
    if (now() >= until) return false;
    world_.tick();
  }
  return true;
}

int StoryWorld::logged(std::string_view part) {
  int n = 0;
  for (const std::string& line : world_.platform().log().lines())
    if (line.find(part) != std::string::npos) ++n;
  return n;
}

sky::GameObject* StoryWorld::stageCamera(float speed) {
  world_.create("MAIN_CTRL")->add<ScrollingRig>()->speed = speed;
  sky::GameObject* holder = world_.create("STAGE_CAMERA");
  holder->setPosition({0, 26, 0});
  sky::GameObject* cm = world_.create("CM", holder);
  sky::GameObject* camera = world_.create("Main Camera", cm);
  camera->setTag("MainCamera");
  camera->setLocalEulerAngles({70, 0, 0});
  camera->add<sky::Camera>();
  return camera;
}

sky::GameObject* StoryWorld::volume(const std::string& name, const std::string& tag, sky::Vec3 pos,
                                    sky::Vec3 size) {
  sky::GameObject* o = world_.create(name);
  o->setTag(tag);
  o->setPosition(pos);
  o->add<sky::BoxCollider>()->size = size;
  return o;
}

Game::Game() {
  // The process id separates test executables running at once, and the object's address separates
  // fixtures alive together in one process.
  folder_ = std::filesystem::temp_directory_path() /
            ("skyfold-story-" + std::to_string(::getpid()) + "-" +
             std::to_string(reinterpret_cast<uintptr_t>(this)));
  std::filesystem::create_directories(folder_);
  sky::app::Options o;
  o.headless = true;
  o.seed = 7;
  o.dataDir = folder_.string();
  o.contentDir = sky::defaultContentFolder();
  sky::WorldConfig cfg;
  cfg.seed = o.seed;
  cfg.dataDir = o.dataDir;
  world_ = std::make_unique<sky::World>(cfg);
  world_->platform().log().setEcho(false);
  std::string err;
  EXPECT_TRUE(sky::app::setupWorld(*world_, o, err)) << err;
  bootPersistentObjects(*world_, false);
}

Game::~Game() {
  // The world goes first, so nothing it does while shutting down finds its data folder already
  // gone. The error code overload then keeps a failed removal from throwing out of the destructor.
  world_.reset();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

PlayerData& Game::profile() {
  return DataManager::instance(*world_)->nowPlayer;
}

PlayerData Game::saved() const {
  std::ifstream in(folder_ / "save");
  std::stringstream ss;
  ss << in.rdbuf();
  PlayerData p = defaultPlayerData();
  // A missing or empty file leaves the default record as it is; otherwise the JSON is read over
  // those defaults.
  if (!ss.str().empty()) playerDataFromJson(ss.str(), p, nullptr, nullptr);
  return p;
}

bool Game::load(const std::string& scene) {
  if (!world_->loadSceneNow(scene)) return false;
  world_->tick();
  return true;
}

bool Game::runUntil(const std::function<bool()>& done, double maxSeconds) {
  const double until = world_->time().time + maxSeconds;
  while (!done()) {
    if (world_->time().time >= until) return false;
    world_->tick();
  }
  return true;
}

sky::GameObject* Game::findAny(std::string_view name) const {
  // The list can hold null entries, and prototypes are passed over so that a template isn't taken
  // for an object of the scene.
  for (sky::GameObject* o : world_->objects())
    if (o && o->name() == name && !o->isPrototype()) return o;
  return nullptr;
}

std::vector<std::string> Game::contentErrors() {
  std::vector<std::string> out;
  for (const std::string& line : world_->platform().log().lines())
    if (line.find(".json") != std::string::npos) out.push_back(line);
  return out;
}

}  // namespace st
