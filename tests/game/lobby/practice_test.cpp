// Boss practice from the stage map: which stages offer it, the fight from the boss's entrance,
// a result that pays, awards and saves nothing but the practice time, and a broken practice file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/display/display.h"
#include "engine/display/text_table.h"
#include "game/enemies/hidden_groups.h"
#include "game/run/autopilot.h"
#include "game/run/game_over_panel.h"
#include "game/run/practice_run.h"
#include "game/run/practice_times.h"
#include "game/run/result_button.h"
#include "game/run/run_result.h"
#include "game/run/stage_clear.h"
#include "tests/support/stage_map_fixture.h"

using maptest::MapLobby;

namespace {

const std::string kMap = "LOBBY_UI/STAGE_MAP/";

// A lobby on stage `stage`'s page with stages 1 .. `cleared` cleared (star 1) in normal mode.
MapLobby lobbyWithCleared(int stage, int cleared) {
  return MapLobby([=](PlayerData& p) {
    p.highestCleared = cleared;
    p.chosenStage = "A_STAGE_" + std::to_string(stage);
    p.starTotal = 500;
    p.language = 1;
    for (int n = 1; n <= cleared; ++n) (*p.starArray(1, false))[static_cast<size_t>(n)] = 1;
  });
}

std::string fileText(sky::World& w, const char* name) {
  w.platform().storage().finishWrites();  // what the disk holds once the saves are written
  std::ifstream in(w.platform().storage().path(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool asideExists(sky::World& w, const std::string& prefix) {
  for (const auto& e : std::filesystem::directory_iterator(w.platform().storage().folder()))
    if (e.path().filename().string().rfind(prefix, 0) == 0) return true;
  return false;
}

std::string withArg(std::string text, const std::string& arg) {
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, arg);
  return text;
}

// Touches PRACTICE on the panel of `button` and runs until the stage has loaded.
void startPractice(MapLobby& l, const std::string& button) {
  ASSERT_TRUE(l.touch(button));
  ASSERT_TRUE(l.touch("PRACTICE"));
  for (int i = 0; i < 90 && l.world().activeSceneName() == "LOBBY"; ++i) l.world().tick();
  ASSERT_NE(PracticeRun::current(l.world()), nullptr);
}

}  // namespace

TEST(BossPractice, OfferedOnlyOnABossStageClearedInTheModeShown) {
  struct Case {
    const char* button;
    int cleared;
    bool offered;
  };
  // Stage 5 ends with BOSS01, 6 with END, 4 is a kill-count stage, 3 with the crystal.
  for (Case c :
       {Case{"A_STAGE_5", 5, true}, Case{"A_STAGE_5", 4, false}, Case{"A_STAGE_6", 6, false},
        Case{"A_STAGE_4", 6, false}, Case{"A_STAGE_3", 6, true}}) {
    SCOPED_TRACE(std::string(c.button) + " cleared to " + std::to_string(c.cleared));
    MapLobby l = lobbyWithCleared(5, c.cleared);
    l.openMap();
    ASSERT_TRUE(l.touch(c.button));
    EXPECT_EQ(l.shown(kMap + "PRACTICE"), c.offered);
    EXPECT_EQ(l.shown(kMap + "PRACTICE_TIME_TXT"), c.offered);
  }
  // Hard mode: stage 47 cleared in normal mode only offers no hard practice.
  MapLobby hard([](PlayerData& p) {
    p.highestCleared = 60;
    p.chosenStage = "A_STAGE_47";
    p.difficulty = 1;
    p.starTotal = 900;
    for (int n = 1; n <= 60; ++n) (*p.starArray(1, false))[static_cast<size_t>(n)] = 1;
  });
  hard.openMap();
  if (hard.touch("A_STAGE_47_H")) {
    EXPECT_FALSE(hard.shown(kMap + "PRACTICE"));
  }
  ASSERT_TRUE(hard.touch("A_STAGE_47"));
  EXPECT_TRUE(hard.shown(kMap + "PRACTICE"));
}

TEST(BossPractice, TheFightAloneFromTheBossEntranceThenBackToTheMap) {
  MapLobby l = lobbyWithCleared(5, 5);
  sky::World& w = l.world();
  DataManager* dm = DataManager::instance(w);
  ASSERT_TRUE(dm->saveProfile());
  const std::string profileBefore = fileText(w, kSaveFileName);
  const PlayerData before = dm->nowPlayer;
  l.openMap();
  EXPECT_EQ(l.shownText(kMap + "PRACTICE_TIME_TXT"), sky::localText(w, "lobby.practice.none"));
  startPractice(l, "A_STAGE_5");
  EXPECT_EQ(w.activeSceneName(), "A_STAGE_5");

  // The waves are gone and the boss shows within a few seconds of game time.
  sky::GameObject* stage = w.find("STAGE");
  ASSERT_NE(stage, nullptr);
  const double start = w.time().time;
  PracticeRun* run = PracticeRun::current(w);
  while (!run->bossShown && w.time().time - start < 5) w.tick();
  EXPECT_TRUE(run->bossShown) << "no boss after " << w.time().time - start << " s";
  EXPECT_LT(w.time().time - start, 3.0);
  for (sky::GameObject* c : stage->children()) {
    if (c->get<RevealOnStart>()) {
      EXPECT_EQ(c->name(), "BOSS_ZONE") << "a wave is left";
    }
  }

  // The pilot flies the fight to the boss's fall.
  Autopilot pilot(3);
  for (int i = 0; i < 90 * 240 && !stageClearShown(w) && !gameOverShown(w); ++i) {
    pilot.drive(w);
    w.tick();
  }
  ASSERT_TRUE(stageClearShown(w)) << "the boss did not fall";
  w.runSeconds(1);
  EXPECT_TRUE(run->finished);
  EXPECT_TRUE(run->newBest);

  // Nothing paid, awarded or saved; the practice file holds the time.
  EXPECT_EQ(dm->nowPlayer, before);
  EXPECT_EQ(fileText(w, kSaveFileName), profileBefore);
  PracticeTimes times;
  std::string error;
  ASSERT_TRUE(practiceTimesFromJson(fileText(w, kPracticeFileName), times, error)) << error;
  ASSERT_TRUE(times.best(5, false));
  EXPECT_NEAR(*times.best(5, false), run->fightTime, 1e-3);
  EXPECT_FALSE(times.best(5, true));

  // The practice result: its time, no next stage, no watch.
  sky::GameObject* panel = w.find("MISSION_CLEAR");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->findDescendant("NEXT_BUTTON")->activeSelf());
  EXPECT_FALSE(panel->findDescendant("WATCH_BUTTON")->activeSelf());
  sky::GameObject* line = panel->findDescendant("PRACTICE_TIME");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->get<sky::UIText>()->text, formatPracticeTime(run->fightTime));
  sky::GameObject* back = panel->findDescendant("LOBBY_BUTTON");
  EXPECT_EQ(back->findChild("LABEL")->get<sky::UIText>()->textKey, "result.practice.map");

  // Back to the map: the practice ends and the panel shows the best time.
  back->get<ResultButton>()->onPointerUpAsButton();
  w.runSeconds(2);
  EXPECT_EQ(w.activeSceneName(), "LOBBY");
  EXPECT_EQ(w.instance<PracticeRun>(), nullptr);
  w.run(2);
  EXPECT_EQ(
      l.shownText(kMap + "PRACTICE_TIME_TXT"),
      withArg(sky::localText(w, "lobby.practice.best"), formatPracticeTime(*times.best(5, false))));
  EXPECT_EQ(fileText(w, kSaveFileName), profileBefore);
}

TEST(BossPractice, ABrokenPracticeFileIsKeptAsideAndTheGameGoesOn) {
  MapLobby l = lobbyWithCleared(5, 5);
  sky::World& w = l.world();
  ASSERT_TRUE(w.platform().storage().write(kPracticeFileName, "{\"normal\": [1, 2"));
  l.openMap();
  ASSERT_TRUE(l.touch("A_STAGE_5"));
  EXPECT_TRUE(l.shown(kMap + "PRACTICE"));
  EXPECT_EQ(l.shownText(kMap + "PRACTICE_TIME_TXT"), sky::localText(w, "lobby.practice.none"));
  EXPECT_TRUE(asideExists(w, std::string(kPracticeFileName) + ".corrupt-"));
  EXPECT_FALSE(w.platform().storage().exists(kPracticeFileName));

  // The practice flies on; a game over keeps no time and pays nothing.
  const PlayerData before = DataManager::instance(w)->nowPlayer;
  startPractice(l, "A_STAGE_5");
  PracticeRun* run = PracticeRun::current(w);
  for (int i = 0; i < 90 * 5 && !run->bossShown; ++i) w.tick();
  ASSERT_TRUE(run->bossShown);
  // The game-over panel opens as the craft's death opens it.
  GameOverPanel* panel = nullptr;
  for (sky::GameObject* o : w.objects())
    if (o && !panel) panel = o->get<GameOverPanel>();
  ASSERT_NE(panel, nullptr);
  sky::GameObject* dead = &panel->object();
  for (sky::GameObject* o = dead; o; o = o->parent()) o->setActive(true);
  w.runSeconds(1);
  ASSERT_TRUE(gameOverShown(w));
  EXPECT_TRUE(run->finished);
  EXPECT_EQ(DataManager::instance(w)->nowPlayer, before);
  EXPECT_FALSE(w.platform().storage().exists(kPracticeFileName));
  sky::GameObject* line = dead->findDescendant("PRACTICE_TIME");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->get<sky::UIText>()->textKey, "result.practice.failed");
}
