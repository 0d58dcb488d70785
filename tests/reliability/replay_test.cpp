// Recordings: they carry the profile they started from, and a broken one says what is wrong.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include <nlohmann/json.hpp>

#include "engine/core/recording.h"
#include "tests/reliability/reliability_fixture.h"

using namespace reltest;
using skytest::TempFolder;

namespace {

// Records a short run of stage 1 on `folder`'s profile; returns the recording's path.
std::string record(const TempFolder& folder) {
  sky::app::Options o = stageRun("A_STAGE_1", 11, folder.path());
  o.record = folder.file("run.json");
  o.frames = 90 * 30;
  std::string out;
  EXPECT_EQ(simulate(o, out), 0) << out;
  return o.record;
}

sky::app::Options replayOf(const std::string& recording, const std::string& dataDir) {
  sky::app::Options o = stageRun("", 0, dataDir);
  o.autoplay = false;
  o.replay = recording;
  return o;
}

// A profile whose craft is stronger, which changes how a run plays.
void strengthen(const TempFolder& folder) {
  PlayerData p = defaultPlayerData();
  for (int k = 1; k <= 11; ++k) *p.craftLevel(k) = 40;
  folder.write("save", playerDataToJson(p));
}

}  // namespace

TEST(Replay, StartsFromTheRecordedProfileAndLeavesThePlayersAlone) {
  TempFolder folder;
  const std::string rec = record(folder);
  strengthen(folder);
  const std::string before = folder.read("save");

  std::string out;
  EXPECT_EQ(simulate(replayOf(rec, folder.path()), out), 0) << out;
  EXPECT_NE(out.find("replay matches"), std::string::npos) << out;
  EXPECT_EQ(folder.read("save"), before) << "a replay never writes the player's profile";
}

TEST(Replay, ARecordingWithoutItsProfileSaysSoWhenItDiffers) {
  TempFolder folder;
  const std::string rec = record(folder);
  nlohmann::json j = nlohmann::json::parse(folder.read("run.json"));
  j.erase("profile");
  folder.write("run.json", j.dump());  // as an older build wrote it
  strengthen(folder);

  std::string out;
  EXPECT_EQ(simulate(replayOf(rec, folder.path()), out), 1) << out;
  EXPECT_NE(out.find("DIFFERS"), std::string::npos) << out;
  EXPECT_NE(out.find("holds no starting profile"), std::string::npos) << out;
}

TEST(Replay, ABrokenRecordingSaysWhatIsWrong) {
  TempFolder folder;
  const std::string whole = folder.read(record(folder).substr(folder.path().size() + 1));
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"cut short", whole.substr(0, whole.size() / 2), "truncated"},
      {"empty", "", "empty"},
      {"10^8 frames in a few bytes",
       R"({"scene":"A_STAGE_1","seed":1,"finalHash":"1","frames":[[100000000,0,0,0,0]]})",
       "claims more than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("broken.json", c.text);
    std::string out;
    EXPECT_EQ(simulate(replayOf(folder.file("broken.json"), ""), out), 1);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
  // A FIFO is refused at once instead of waiting for a writer.
  ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0644), 0);
  sky::Recording r;
  std::string error;
  EXPECT_FALSE(sky::Recording::readFile(folder.file("fifo"), r, error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

// A recording whose starting profile the game cannot read replays from a new profile: it says
// so and fails, even when the hash happens to match.
TEST(Replay, AnUnreadableStartingProfileIsNotCalledAMatch) {
  TempFolder folder;
  const std::string rec = record(folder);
  nlohmann::json j = nlohmann::json::parse(folder.read("run.json"));
  j["profile"] = "garbage";
  folder.write("run.json", j.dump());

  std::string out;
  EXPECT_EQ(simulate(replayOf(rec, folder.path()), out), 1) << out;
  EXPECT_EQ(out.find("replay matches"), std::string::npos) << out;
  EXPECT_NE(out.find("starting profile cannot be read"), std::string::npos) << out;
}

// --record into a FIFO nobody reads (or anything else that is not a regular file) is refused at
// once instead of holding the run for ever.
TEST(Record, IntoAFifoWithoutAReaderIsRefused) {
  TempFolder folder;
  const std::string fifo = folder.file("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  sky::app::Options o = stageRun("A_STAGE_1", 11, folder.path());
  o.record = fifo;
  o.frames = 30;
  std::string out;
  auto done = std::async(std::launch::async, [&] { return simulate(o, out); });
  if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "the run waits for a reader of the FIFO";
    const int fd = ::open(fifo.c_str(), O_RDONLY);  // lets the stuck writer finish
    char buf[4096];
    while (fd >= 0 && ::read(fd, buf, sizeof buf) > 0) {
    }
    if (fd >= 0) ::close(fd);
  }
  EXPECT_EQ(done.get(), 1) << out;
  EXPECT_NE(out.find("not a regular file"), std::string::npos) << out;
}
