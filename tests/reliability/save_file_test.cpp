// The save file against hostile files, other running copies and failing saves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/data_folder.h"
#include "engine/display/display.h"
#include "game/core/save_notice.h"
#include "tests/reliability/reliability_fixture.h"

using namespace reltest;
using skytest::TempFolder;

namespace {

namespace fs = std::filesystem;

bool startsWith(const std::string& s, const std::string& prefix) {
  return s.rfind(prefix, 0) == 0;
}

std::vector<std::string> keptAside(const TempFolder& folder) {
  std::vector<std::string> out;
  for (const std::string& n : folder.names())
    if (startsWith(n, "save.corrupt-")) out.push_back(n);
  return out;
}

}  // namespace

// What is at "save" decides nothing about the start: anything that is not a readable profile of
// a sane size goes aside, whole, and the game starts from the default record, at once.
TEST(HostileSave, IsKeptAsideAndTheStartGoesOn) {
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a 10 MB nested file",
       [](const TempFolder& f) { f.write("save", std::string(10 << 20, '[')); }, "larger than"},
      {"nesting just under the size limit",
       [](const TempFolder& f) { f.write("save", std::string(900 << 10, '[')); }, "nested"},
      {"a FIFO", [](const TempFolder& f) { ASSERT_EQ(::mkfifo(f.file("save").c_str(), 0644), 0); },
       "not a regular file"},
      {"a folder", [](const TempFolder& f) { fs::create_directory(f.file("save")); }, "folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    c.make(folder);
    sky::World w(at(folder));
    w.platform().log().setEcho(false);
    // A start that blocks (on a FIFO) would never come back: watch it.
    auto start =
        std::async(std::launch::async, [&] { return w.create("DataManager")->add<DataManager>(); });
    if (start.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ::close(::open(folder.file("save").c_str(), O_WRONLY | O_NONBLOCK));  // release it
      start.wait();
      ADD_FAILURE() << "the start hung";
      continue;
    }
    DataManager* dm = start.get();
    EXPECT_EQ(dm->nowPlayer, defaultPlayerData());
    EXPECT_TRUE(w.platform().log().contains(c.reason));
    EXPECT_EQ(keptAside(folder).size(), 1u);
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.file("save"))));
    ASSERT_TRUE(dm->saveProfile());
  }
}

// A star total at the top of the int range once made the star award overflow (undefined
// behaviour; release builds saved -2147483647). Counters are normalised when read.
// A profile that is there but fails to read (EIO: "/proc/self/mem" at offset 0) may be the
// player's progress: it stays where it is, no save replaces it and the save notice says so.
TEST(HostileSave, AProfileThatCannotBeReadIsNeitherKeptAsideNorSavedOver) {
  TempFolder folder;
  fs::create_symlink("/proc/self/mem", folder.file("save"));
  sky::World w(at(folder));
  w.platform().log().setEcho(false);
  DataManager* dm = w.create("DataManager")->add<DataManager>();
  EXPECT_TRUE(w.platform().log().contains("cannot be read"));
  EXPECT_FALSE(w.platform().log().contains("the profile is unchanged"));
  EXPECT_FALSE(dm->saveProfile());
  EXPECT_NE(dm->saveFailure().find("could not be read"), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(folder.file("save")));
  EXPECT_TRUE(keptAside(folder).empty());
}

TEST(HostileSave, CountersAtTheEndOfTheirRangeStillAddUp) {
  TempFolder folder;
  PlayerData p = defaultPlayerData();
  p.starTotal = 2147483647;
  p.totalScore = 2147483647;
  p.highestCleared = 2147483647;
  p.coin = -5;
  folder.write("save", playerDataToJson(p));

  std::string out;
  ASSERT_EQ(simulate(stageRun("A_STAGE_1", 7, folder.path()), out), 0) << out;
  ASSERT_NE(out.find("cleared"), std::string::npos) << out;
  // The run adds to the clamped counters in memory; the file holds them within the range a read
  // accepts (a total written past it would come back smaller than the result panel said).
  const nlohmann::json after = nlohmann::json::parse(folder.read("save"));
  EXPECT_EQ(after["STAR_TOTAL"].get<int64_t>(), kMaxCounter);
  EXPECT_EQ(after["TOTAL_SCORE"].get<int64_t>(), kMaxCounter);
  EXPECT_EQ(after["FINAL_NUM"].get<int64_t>(), kMaxCounter);
  EXPECT_GT(after["coin"].get<double>(), 0);  // the run's coins were paid onto 0, not onto -5
}

// Two running copies on one data folder: the second says the profile is in use and saves
// nothing, so the first one's profile is never torn.
TEST(DataFolderLock, ASecondCopyRunsWithoutSaving) {
  TempFolder folder;
  std::ostringstream firstWarnings, secondWarnings;
  sky::app::DataFolder first;
  first.open(folder.path(), firstWarnings);
  EXPECT_EQ(firstWarnings.str(), "");
  EXPECT_EQ(first.problem(), "");

  sky::World playing(at(folder));
  playing.platform().log().setEcho(false);
  first.attach(playing);
  DataManager* dm = playing.create("DataManager")->add<DataManager>();
  dm->nowPlayer.coin = 777;
  ASSERT_TRUE(dm->saveProfile());
  const std::string profile = folder.read("save");

  {
    sky::app::DataFolder second;
    second.open(folder.path(), secondWarnings);
    EXPECT_NE(second.problem().find("in use by another running copy"), std::string::npos);
    EXPECT_NE(second.problem().find(std::to_string(::getpid())), std::string::npos);
    EXPECT_NE(secondWarnings.str().find("progress will not be saved"), std::string::npos);
    sky::World other(at(folder));
    other.platform().log().setEcho(false);
    second.attach(other);
    DataManager* odm = other.create("DataManager")->add<DataManager>();
    EXPECT_EQ(odm->nowPlayer.coin, 777.f) << "the second copy still reads the profile";
    odm->nowPlayer.coin = 1;
    EXPECT_FALSE(odm->saveProfile());
    EXPECT_NE(odm->saveFailure().find("in use"), std::string::npos);
    EXPECT_EQ(folder.read("save"), profile);
  }
  // The first copy goes on saving; once it is gone, the next copy may save.
  dm->nowPlayer.coin = 778;
  EXPECT_TRUE(dm->saveProfile());
}

TEST(DataFolderLock, TheSimulatorSaysTheProfileIsInUse) {
  TempFolder folder;
  std::ostringstream warnings;
  sky::app::DataFolder playing;
  playing.open(folder.path(), warnings);
  std::string out;
  EXPECT_EQ(simulate(stageRun("A_STAGE_1", 7, folder.path()), out), 1) << out;
  EXPECT_NE(out.find("in use by another running copy"), std::string::npos) << out;
  EXPECT_NE(out.find("the profile was not saved"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(folder.file("save")));
}

// Writers never share a temporary file, so two of them (two copies, or two worlds) that save at
// the same moment leave one whole profile or the other, never a mix.
TEST(DataFolderLock, ConcurrentWritersNeverTear) {
  TempFolder folder;
  const std::string a = "{\"writer\":\"a\"," + std::string(3000, 'a') + "\"}";
  const std::string b = "{\"writer\":\"b\"}";
  std::atomic<bool> done{false};
  auto writer = [&](const std::string& text) {
    sky::Storage s;
    s.setFolder(folder.path());
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(s.write("save", text));
  };
  int torn = 0;
  std::thread reader([&] {
    sky::Storage s;
    s.setFolder(folder.path());
    while (!done)
      if (auto text = s.read("save"); text && *text != a && *text != b) ++torn;
  });
  std::thread wa(writer, a), wb(writer, b);
  wa.join();
  wb.join();
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0);
  const std::string last = folder.read("save");
  EXPECT_TRUE(last == a || last == b);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"save"}) << "no temporary file left";
}

// A lock that cannot be taken (a folder or a symlink where the lock file goes) is no lock: the
// copy says why and saves nothing, so two copies never both save.
TEST(DataFolderLock, ALockThatCannotBeTakenRefusesTheCopy) {
  for (bool symlink : {false, true}) {
    SCOPED_TRACE(symlink ? "a symlink" : "a folder");
    TempFolder folder;
    if (symlink)
      fs::create_symlink(folder.file("elsewhere"), folder.file("lock"));
    else
      fs::create_directory(folder.file("lock"));
    std::ostringstream warnings;
    sky::app::DataFolder copy;
    copy.open(folder.path(), warnings);
    EXPECT_NE(copy.problem().find("lock"), std::string::npos) << copy.problem();
    EXPECT_NE(warnings.str().find("progress will not be saved"), std::string::npos);
    sky::World w(at(folder));
    w.platform().log().setEcho(false);
    copy.attach(w);
    DataManager* dm = w.create("DataManager")->add<DataManager>();
    EXPECT_FALSE(dm->saveProfile());
    EXPECT_FALSE(fs::exists(folder.file("save")));
  }
}

// Temporary files that a kill during a save left behind go at the next start, and only those.
TEST(DataFolderLock, StaleTemporaryFilesGoAtTheNextStart) {
  TempFolder folder;
  for (const char* name : {"save.tmp", "save.tmp-a1B2c3", "settings.json.tmp-XyZ123", "save",
                           "services.json.tmp-Qw3rty", "notes.tmp", "save.tmp-1234567",
                           "save.tmp-ab", "other.tmp-abcdef"})
    folder.write(name, "x");
  {
    // Not while another copy holds the folder: one of them may be its save in progress.
    std::ostringstream warnings;
    sky::app::DataFolder holder, second;
    holder.open(folder.path(), warnings);
    folder.write("save.tmp-qwerty", "in progress");
    second.open(folder.path(), warnings);
    EXPECT_TRUE(fs::exists(folder.file("save.tmp-qwerty")));
  }
  std::ostringstream warnings;
  sky::app::DataFolder start;
  start.open(folder.path(), warnings);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"lock", "notes.tmp", "other.tmp-abcdef",
                                                      "save", "save.tmp-1234567", "save.tmp-ab"}));
}

TEST(DataFolderLock, AFolderThatIsAFileIsReportedAtStartAndBySaves) {
  TempFolder folder;
  folder.write("data", "not a folder");
  const std::string dir = folder.file("data");
  std::ostringstream warnings;
  sky::app::DataFolder df;
  df.open(dir, warnings);
  EXPECT_NE(warnings.str().find("is not a folder"), std::string::npos) << warnings.str();

  std::string out;
  EXPECT_EQ(simulate(stageRun("A_STAGE_1", 7, dir), out), 1) << out;
  EXPECT_NE(out.find("is not a folder"), std::string::npos) << out;
  EXPECT_NE(out.find("the profile was not saved"), std::string::npos) << out;
  EXPECT_EQ(folder.read("data"), "not a folder");
}

// The notice follows the save state: shown from a failed save point until one succeeds.
TEST(SaveNotice, ShowsFromAFailedSaveUntilOneSucceeds) {
  TempFolder folder;
  sky::World w(at(folder));
  w.platform().log().setEcho(false);
  DataManager* dm = w.create("DataManager")->add<DataManager>();
  sky::GameObject* notice = w.create("SAVE_NOTICE");
  sky::TextMesh* label = notice->add<sky::TextMesh>();
  notice->add<SaveNotice>();
  w.tick();
  EXPECT_FALSE(label->enabled());

  w.platform().storage().refuseChanges("the disk is full");
  EXPECT_FALSE(dm->saveProfile());
  w.tick();
  EXPECT_TRUE(label->enabled());
  w.tick();
  EXPECT_TRUE(label->enabled()) << "kept until a save succeeds";

  w.platform().storage().refuseChanges("");
  EXPECT_TRUE(dm->saveProfile());
  w.platform().storage().finishWrites();
  w.tick();
  EXPECT_FALSE(label->enabled());
}
