// A stage's end writes the profile once, in the background, and what the result panel shows is
// what the disk holds afterwards; a write that fails there reaches the panel's notice by itself.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/setup.h"
#include "engine/display/display.h"
#include "game/run/autopilot.h"
#include "game/run/stage_session.h"
#include "tests/reliability/reliability_fixture.h"

using namespace reltest;

TEST(StageEnd, SavesOnceAndTheDiskHoldsWhatThePanelShows) {
  struct Case {
    const char* scene;
    uint64_t seed;
    RunOutcome outcome;
  };
  for (Case c :
       {Case{"A_STAGE_1", 7, RunOutcome::Cleared}, Case{"A_STAGE_50", 3, RunOutcome::Died}}) {
    SCOPED_TRACE(c.scene);
    skytest::TempFolder folder;
    sky::World w(at(folder));
    w.platform().log().setEcho(false);
    sky::Storage& storage = w.platform().storage();
    uint64_t before = 0;
    std::string err;
    ASSERT_TRUE(sky::app::setupWorld(w, stageRun(c.scene, c.seed, folder.path()), err)) << err;
    bootPersistentObjects(w, false);
    ASSERT_TRUE(w.loadSceneNow(c.scene));
    Autopilot pilot;
    for (int i = 0; i < 90 * 900 && currentOutcome(w) == RunOutcome::Running; ++i) {
      storage.finishWrites();
      before = storage.filesWritten();
      pilot.drive(w);
      w.tick();
    }
    ASSERT_EQ(currentOutcome(w), c.outcome);
    for (int i = 0; i < 90; ++i) w.tick();  // the panel's later frames save nothing more
    storage.finishWrites();
    EXPECT_EQ(storage.filesWritten() - before, 1u);
    EXPECT_EQ(storage.unsaved(), "");

    // A new start reads the record the panel paid and starred.
    const PlayerData shown = DataManager::instance(w)->nowPlayer;
    sky::World next(at(folder));
    next.platform().log().setEcho(false);
    DataManager* dm = next.create("DataManager")->add<DataManager>();
    EXPECT_EQ(dm->nowPlayer, shown);
    if (c.outcome == RunOutcome::Cleared) {
      EXPECT_GT(shown.starTotal, 0);
    }
    EXPECT_GE(shown.coin, defaultPlayerData().coin);
  }
}

TEST(StageEnd, AWriteThatFailsInTheBackgroundShowsOnThePanelByItself) {
  skytest::TempFolder folder;
  sky::World w(at(folder));
  w.platform().log().setEcho(false);
  std::string err;
  ASSERT_TRUE(sky::app::setupWorld(w, stageRun("A_STAGE_1", 7, folder.path()), err)) << err;
  bootPersistentObjects(w, false);
  DataManager::instance(w)->nowPlayer.language = 1;
  ASSERT_TRUE(w.loadSceneNow("A_STAGE_1"));
  Autopilot pilot;
  for (int i = 0; i < 90 * 900 && currentOutcome(w) == RunOutcome::Running; ++i) {
    if (i == 90) {
      // From now on the profile cannot be replaced: a folder stands at its name.
      w.platform().storage().finishWrites();
      std::filesystem::remove(folder.file("save"));
      std::filesystem::create_directories(folder.file("save") + "/x");
    }
    pilot.drive(w);
    w.tick();
  }
  ASSERT_EQ(currentOutcome(w), RunOutcome::Cleared);
  // Nobody waits for the writer: the frames go on and the notice follows its outcome.
  sky::TextDisplay* label = nullptr;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    w.tick();
    sky::GameObject* notice = w.find("SAVE_NOTICE");
    label = notice ? notice->get<sky::TextDisplay>() : nullptr;
    if (label && label->enabled()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->enabled());
  EXPECT_EQ(label->shownText(), "PROGRESS NOT SAVED");
  EXPECT_TRUE(w.platform().log().contains("storage: writing \"save\" failed"));
}
