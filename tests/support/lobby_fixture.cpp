/*
 * Builds a world over its own scratch folder, with the shipped content and the persistent objects,
 * and lets a test drive it as a player would. The constructor only prepares the world, so a test
 * calls openLobby before it touches lobby objects or reads their texts. Touches and waits advance
 * the world, while saved and hasSaveFile look at the file on disk instead of the profile in
 * memory.
 */
#include "tests/support/lobby_fixture.h"

#include "engine/platform/background_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/options.h"
#include "app/setup.h"
#include "app/walk.h"
#include "engine/platform/platform.h"
#include "game/run/stage_session.h"

namespace lobbytest {

namespace {
// Joined with the process id, this keeps folders apart both between fixtures of one process and
// between test processes running side by side.
int folderSerial = 0;
}  // namespace

LobbyWorld::LobbyWorld() {
  folder_ = std::filesystem::temp_directory_path() /
            ("skyfold-lobby-" + std::to_string(::getpid()) + "-" + std::to_string(++folderSerial));
  std::filesystem::create_directories(folder_);
  sky::WorldConfig cfg;
  cfg.seed = 7;
  cfg.dataDir = folder_.string();
  world_ = std::make_unique<sky::World>(cfg);
  world_->platform().log().setEcho(false);
  sky::app::Options o;
  o.headless = true;
  o.contentDir = sky::defaultContentFolder();
  std::string error;
  EXPECT_TRUE(sky::app::setupWorld(*world_, o, error)) << error;
  bootPersistentObjects(*world_, false);
}

LobbyWorld::~LobbyWorld() {
  // The world closes first, so nothing it does on the way out can touch the folder after its
  // removal.
  world_.reset();
  std::filesystem::remove_all(folder_);
}

bool LobbyWorld::hasSaveFile() const {
  return std::filesystem::exists(folder_ / "save");
}

PlayerData LobbyWorld::saved() const {
  // A missing or empty file leaves this default record as the result; text that does not parse
  // fails the test.
  PlayerData p = defaultPlayerData();
  sky::BackgroundWriter::waitForEveryWriter();  // what the disk holds once the saves are done
  std::ifstream in(folder_ / "save");
  std::stringstream ss;
  ss << in.rdbuf();
  if (!ss.str().empty()) {
    EXPECT_TRUE(playerDataFromJson(ss.str(), p));
  }
  return p;
}

void LobbyWorld::openLobby() {
  ASSERT_TRUE(world_->loadSceneNow("LOBBY"));
  world_->tick();
  world_->tick();
}

void LobbyWorld::touch(const std::string& name) {
  EXPECT_TRUE(sky::app::pressObject(*world_, name)) << name << " cannot be touched";
}

bool LobbyWorld::runUntil(const std::function<bool()>& done, float seconds) {
  // The deadline uses unscaled time, so a game paused by its time scale still times out. A
  // condition that already holds returns true without running a frame.
  const double until = world_->time().unscaledTime + seconds;
  while (!done()) {
    if (world_->time().unscaledTime > until) return false;
    world_->tick();
  }
  return true;
}

sky::GameObject* LobbyWorld::findAny(const std::string& name) const {
  // Depth-first walk with an explicit stack: the last root and the last child are visited first,
  // which decides the match when names repeat.
  std::vector<sky::GameObject*> stack;
  world_->roots(stack);
  while (!stack.empty()) {
    sky::GameObject* o = stack.back();
    stack.pop_back();
    if (o->name() == name) return o;
    for (sky::GameObject* c : o->children()) stack.push_back(c);
  }
  return nullptr;
}

std::string LobbyWorld::text(const std::string& name) const {
  sky::GameObject* o = findAny(name);
  EXPECT_NE(o, nullptr) << "no object " << name;
  // EXPECT_NE does not end the function, so a missing object or text mesh must still be survived
  // here; the result is then empty.
  sky::TextMesh* t = o ? o->get<sky::TextMesh>() : nullptr;
  EXPECT_NE(t, nullptr) << name << " has no text mesh";
  return t ? t->text : "";
}

}  // namespace lobbytest
