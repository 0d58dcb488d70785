// The whole loop through the buttons a player presses: start-up, lobby, stages, result panels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/options.h"
#include "app/setup.h"
#include "app/walk.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/core/player_data.h"

using namespace sky;

namespace {

struct Folder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("skyfold-walk-" + std::to_string(::getpid()));
  Folder() { std::filesystem::create_directories(path); }
  ~Folder() { std::filesystem::remove_all(path); }
  PlayerData saved() const {
    std::ifstream in(path / "save");
    std::stringstream ss;
    ss << in.rdbuf();
    PlayerData p = defaultPlayerData();
    EXPECT_TRUE(playerDataFromJson(ss.str(), p, nullptr, nullptr));
    return p;
  }
};

app::WalkReport walkWith(const Folder& f, const std::string& steps, std::string& log) {
  app::Options o;
  o.headless = true;
  o.seed = 7;
  o.dataDir = f.path.string();
  o.contentDir = defaultContentFolder();
  WorldConfig cfg;
  cfg.seed = o.seed;
  cfg.dataDir = o.dataDir;
  World w(cfg);
  w.platform().log().setEcho(false);
  std::string err;
  EXPECT_TRUE(app::setupWorld(w, o, err)) << err;
  std::vector<app::WalkStep> parsed;
  EXPECT_TRUE(app::parseWalk(steps, parsed, err)) << err;
  std::ostringstream out;
  app::WalkReport r = app::walk(w, parsed, out);
  log = out.str();
  return r;
}

}  // namespace

TEST(LoopWalk, LobbyStagesResultsAndBackCarryTheProfile) {
  Folder f;
  std::string log;
  app::WalkReport r = walkWith(f, "start,next,lobby,start,replay,lobby", log);
  ASSERT_TRUE(r.completed) << r.failure << "\n" << log;
  const std::vector<std::string> want = {"LOGO",  "LOBBY",     "A_STAGE_1", "A_STAGE_2",
                                         "LOBBY", "A_STAGE_2", "A_STAGE_2", "LOBBY"};
  EXPECT_EQ(r.scenes, want) << log;
  // The lobby's start remembers the stage the next-stage button chose; both clears were saved.
  PlayerData p = f.saved();
  EXPECT_EQ(p.chosenStage, "A_STAGE_2");
  EXPECT_EQ(p.highestCleared, 2);
  EXPECT_GT(p.coin, 400.f);
  EXPECT_GE(p.starTotal, 2);
}

TEST(LoopWalk, AClearedStageOpensTheNextOnTheMap) {
  Folder f;
  std::string log;
  // A fresh profile: stage 1 from the map, back to the lobby, stage 2 is open and chosen.
  app::WalkReport r = walkWith(f, "start,lobby,stage:2,start", log);
  ASSERT_TRUE(r.completed) << r.failure << "\n" << log;
  EXPECT_NE(log.find("chose A_STAGE_2"), std::string::npos) << log;
  const std::vector<std::string> want = {"LOGO", "LOBBY", "A_STAGE_1", "LOBBY", "A_STAGE_2"};
  EXPECT_EQ(r.scenes, want) << log;
  // Stage 4 waits for stage 3's clear, and the hard row for stage 41's.
  for (const char* steps : {"stage:4", "hard:2"}) {
    app::WalkReport locked = walkWith(f, steps, log);
    EXPECT_FALSE(locked.completed) << steps;
    EXPECT_NE(locked.failure.find("is not open"), std::string::npos) << locked.failure;
  }
}

TEST(LoopWalk, AProfileWithoutALanguageChoosesOneFirst) {
  Folder f;
  std::ofstream(f.path / "save") << R"({"PHO": 1397446982, "LANGUAGE": 99, "ST_NUMBER_d": "../x"})";
  std::string log;
  app::WalkReport r = walkWith(f, "start", log);
  ASSERT_TRUE(r.completed) << r.failure << "\n" << log;
  EXPECT_NE(log.find("press LANG_E"), std::string::npos) << log;
  EXPECT_EQ(r.scenes.back(), "A_STAGE_1") << "a stored stage that is no stage starts stage 1";
  EXPECT_EQ(f.saved().language, 1);
}

TEST(LoopWalk, AHardChoiceTheStarsDoNotOpenIsReportedAsRefused) {
  // Hard mode is open after stage 40; hard stage 1 asks for 52 stars. Stage 1 in normal mode is
  // the chosen stage already, so only the mode tells a refused choice from a made one.
  for (int stars : {51, 52}) {
    SCOPED_TRACE(stars);
    Folder f;
    std::ofstream(f.path / "save") << R"({"PHO": 1397446982, "LANGUAGE": 1, "FINAL_NUM": 41, )"
                                   << R"("STAR_TOTAL": )" << stars << "}";
    std::string log;
    app::WalkReport r = walkWith(f, "hard:1", log);
    EXPECT_EQ(r.completed, stars == 52) << log;
    EXPECT_EQ(log.find("chose A_STAGE_1_H") != std::string::npos, stars == 52) << log;
    if (stars == 51) {
      EXPECT_NE(r.failure.find("A_STAGE_1_H cannot be chosen"), std::string::npos) << r.failure;
    }
  }
}
