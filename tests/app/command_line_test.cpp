// The command line as a player and a developer use it: which runs touch the player's data folder,
// developer aids only with --dev, and options that do not go together.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <unistd.h>

#include "app/options.h"
#include "app/setup.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/core/data_manager.h"

using namespace sky;

namespace {

// parseOptions expects an argv as main gets it, so a program name goes in front. `args` is a copy,
// which leaves the caller's list as it was.
bool parse(std::vector<const char*> args, app::Options& o, std::string& error) {
  args.insert(args.begin(), "skyfold");
  return app::parseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), o,
                           error);
}

// For command lines that must be accepted. A refusal fails the test but does not stop it, and the
// options come back regardless. The content folder is set after parsing, so it replaces whatever
// the arguments gave.
app::Options parsed(std::vector<const char*> args) {
  app::Options o;
  std::string error;
  EXPECT_TRUE(parse(args, o, error)) << error;
  o.contentDir = defaultContentFolder();
  return o;
}

}  // namespace

// Only the configuration is computed here; no world is started, so the player's real folder is
// named but not opened.
TEST(CommandLine, OnlyPlayInAWindowUsesThePlayersDataFolder) {
  struct Case {
    std::vector<const char*> args;
    bool userFolder;
  };
  const Case cases[] = {
      {{}, true},
      {{"--scene", "A_STAGE_3", "--hard"}, true},
      {{"--headless"}, false},
      {{"--headless", "--autoplay", "--runs", "3"}, false},
      {{"--screenshot", "x.png", "--frames", "9"}, false},
      {{"--dump"}, false},
      {{"--data-dir", "/tmp/given"}, false},
  };
  for (const Case& c : cases) {
    app::Options o = parsed(c.args);
    const std::string dir = app::worldConfig(o).dataDir;
    // Three outcomes: the player's default folder, the folder given with --data-dir, or an empty
    // name for a scratch folder.
    if (c.userFolder)
      EXPECT_EQ(dir, defaultDataFolder()) << testing::PrintToString(c.args);
    else if (!o.dataDir.empty())
      EXPECT_EQ(dir, o.dataDir);
    else
      EXPECT_EQ(dir, "") << "a scratch folder for " << testing::PrintToString(c.args);
  }
}

TEST(CommandLine, AHeadlessRunLeavesTheUsersDataFolderUntouched) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path home = fs::temp_directory_path() / ("skyfold-home-" + std::to_string(::getpid()));
  fs::create_directories(home);
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer getenv returned. Afterwards `old` serves only
  // to tell an unset variable from one set to an empty string.
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  // A stage that pays coins and saves when its result shows: a short run that dies saves too.
  app::Options o = parsed({"--headless", "--scene", "A_STAGE_1", "--frames", "600"});
  EXPECT_EQ(app::run(o), 0);
  EXPECT_FALSE(fs::exists(home / "skyfold")) << "the run wrote into the user's data folder";
  // The environment belongs to the whole process, so later tests would otherwise see the temporary
  // home.
  if (old)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  fs::remove_all(home);
}

TEST(CommandLine, DeveloperKeyWorksOnlyWithDev) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev);
    app::Options o = parsed(dev ? std::vector<const char*>{"--scene", "A_STAGE_1", "--dev"}
                                : std::vector<const char*>{"--scene", "A_STAGE_1"});
    // The folder settings come from a headless command line, so the world works in a scratch
    // folder in both rounds; `o`, which carries --dev or not, governs the start.
    World w(app::worldConfig(parsed({"--headless"})));
    std::string error;
    ASSERT_TRUE(app::startWorld(w, o, error)) << error;
    // The pointer stays down through both readings of the time scale, so the developer keys are
    // the only input that changes between them.
    w.input().setPointer(true, {292, 300});
    w.run(30);
    const float flying = w.timeScale();
    w.input().setKey(Key::Developer, true);
    w.input().setKey(Key::DeveloperButton, true);
    w.tick();
    // Without --dev the keys must not even read as held, although they were set just before the
    // tick.
    EXPECT_EQ(w.input().keyHeld(Key::Developer), dev);
    EXPECT_EQ(w.input().keyHeld(Key::DeveloperButton), dev);
    if (dev)
      EXPECT_GT(w.timeScale(), flying) << "the developer key fast-forwards";
    else
      EXPECT_EQ(w.timeScale(), flying);
  }
}

// Checks both the locale list and the language the game ends up with. "de, zh-TW" must split into
// two entries without the blank, and --language must replace the device's locales: with en-US and
// language 2 the list is just "ja".
TEST(CommandLine, AFirstStartTakesTheLanguageOfTheGivenDeviceAndLanguageWins) {
  struct Case {
    std::vector<const char*> args;
    std::vector<std::string> locales;
    int language;
  };
  const std::vector<Case> cases = {
      {{"--locale", "de, zh-TW"}, {"de", "zh-TW"}, 4},
      {{"--locale", "en-US", "--language", "2"}, {"ja"}, 2},  // a session in Japanese
      {{"--language", "3"}, {"zh-Hans"}, 3},
      {{"--headless"}, {}, 99},  // no device: the language panel asks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::vector<const char*> args = c.args;
    // Appended to each case so that all of them start from the same scene.
    args.insert(args.end(), {"--scene", "LOGO"});
    const app::Options o = parsed(args);
    EXPECT_EQ(app::deviceLocales(o), c.locales);
    World w(app::worldConfig(parsed({"--headless"})));  // a scratch folder: no save file
    std::string error;
    ASSERT_TRUE(app::startWorld(w, o, error)) << error;
    // The language is read after 30 ticks, once the scene has had time to run, not straight after
    // the start.
    w.run(30);
    EXPECT_EQ(DataManager::instance(w)->nowPlayer.language, c.language);
  }
}

TEST(CommandLine, RefusesOptionsThatDoNotGoTogether) {
  const std::vector<std::vector<const char*>> bad = {
      {"--runs", "5"},       // no pilot
      {"--language", "5"},   // five languages, 0 .. 4
      {"--language", "en"},  // a number
      {"--frames", "0"},     //
  };
  // Fresh options for each line, so nothing an earlier refusal left behind can affect the next. A
  // refusal must also come with a message.
  for (const auto& args : bad) {
    app::Options o;
    std::string error;
    EXPECT_FALSE(parse(args, o, error)) << testing::PrintToString(args);
    EXPECT_FALSE(error.empty());
  }
  // The accepted counterpart of the first refused line: --runs 5 is valid once --autoplay provides
  // a pilot, and headless gets switched on without being asked for.
  app::Options o = parsed({"--autoplay", "--runs", "5", "--language", "1"});
  EXPECT_TRUE(o.headless) << "the simulator's runs are headless";
  EXPECT_EQ(o.language, 1);
  // Without --headless a walk would open a window nobody presses and never end.
  EXPECT_TRUE(parsed({"--walk", "start,lobby"}).headless);
}
