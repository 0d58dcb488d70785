// The local back end of the game services: saved games in a cloud folder that a sync tool may
// damage, the profile carried between two data folders, the local store of scores, sign-in.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/cloud_folder.h"
#include "engine/platform/local_store.h"
#include "engine/platform/platform.h"
#include "game/services/board_overlay.h"
#include "game/services/cloud_buttons.h"
#include "tests/support/services_fixture.h"

using namespace svc;
namespace fs = std::filesystem;

namespace {

// One day in milliseconds, 86,400,000. It is 64-bit, so a product such as 20000 * kDay
// (1,728,000,000,000) does not overflow.
constexpr int64_t kDay = 24 * 60 * 60 * 1000LL;

// Builds the settings text by joining strings. The folder's path goes in unescaped, and `more` is
// a bare list of JSON members without braces, added after a comma only when it isn't empty.
std::string settingsWithCloud(const TempFolder& cloud, const std::string& more = "") {
  return "{\"cloud_dir\": \"" + cloud.path() + "\"" + (more.empty() ? "" : ", " + more) + "}";
}

// Touches a cloud button and waits for the local back end's answers.
template <class B>
void touch(ServicesWorld& s) {
  // Calls the handler directly, with no pointer input, so the button needs no place on the screen.
  // Each call creates a new button object.
  s.world().create("BUTTON")->add<B>()->onPointerDown();
  // The result is not there when the handler returns; these frames let the answers arrive before
  // the caller reads the status or the profile.
  s.frames(6);
}

}  // namespace

// Each case starts from an empty folder with two good saves, so that an earlier copy exists to
// fall back on once the current one is damaged.
TEST(CloudFolder, DamagedCurrentCopyIsNeverReadWhileAGoodOneExists) {
  struct Case {
    const char* what;
    std::function<std::string(const std::string&)> damage;
  };
  const Case cases[] = {
      {"truncated", [](const std::string& t) { return t.substr(0, t.size() - 10); }},
      {"empty", [](const std::string&) { return std::string(); }},
      {"a foreign file", [](const std::string&) { return std::string("<html>sync error</html>"); }},
      {"a byte changed",
       [](const std::string& t) {
         std::string d = t;
         // Flips a single bit near the end. The length and the header stay as they were, so only a
         // check of the content can notice it.
         d[d.size() - 3] ^= 0x20;
         return d;
       }},
      {"another saved game's file",
       [](const std::string&) {
         // This file is well formed in itself but carries the name "other", so it must be turned
         // down for its name and not for damage.
         return sky::CloudFolder::encode("other", sky::bytesOf("{\"PHO\":1}"), 5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    sky::Log log;
    log.setEcho(false);
    sky::CloudFolder cloud(dir.path(), &log);
    ASSERT_TRUE(cloud.write("mysave20", sky::bytesOf("first"), 1000));
    ASSERT_TRUE(cloud.write("mysave20", sky::bytesOf("second"), 2000));
    ASSERT_EQ(cloud.read("mysave20"), sky::bytesOf("second"));
    // Damages the file from outside, as a sync tool would: the cloud object is not told, so the
    // next read has to find out from the file itself.
    dir.write("mysave20.sgame", c.damage(dir.read("mysave20.sgame")));

    EXPECT_EQ(cloud.read("mysave20"), sky::bytesOf("first"));
    EXPECT_TRUE(log.contains("is not used"));
    // The next write keeps the damaged file aside instead of overwriting it.
    ASSERT_TRUE(cloud.write("mysave20", sky::bytesOf("third"), 3000));
    EXPECT_EQ(cloud.read("mysave20"), sky::bytesOf("third"));
    int kept = 0;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().starts_with("mysave20.sgame.corrupt-")) ++kept;
    EXPECT_EQ(kept, 1);
  }
}

TEST(CloudFolder, ConflictCopiesAndOnlyBadFiles) {
  TempFolder dir;
  sky::Log log;
  log.setEcho(false);
  sky::CloudFolder cloud(dir.path(), &log);
  // Nothing there yet, then only a torn file: no saved game at all.
  EXPECT_FALSE(cloud.read("mysave20"));
  // The header line is there but the JSON after it breaks off.
  dir.write("mysave20.sgame", "SKYFOLD-SAVED-GAME 1 mysave20 500 00000000 1\n{\"PHO\"");
  EXPECT_FALSE(cloud.read("mysave20"));

  // A sync tool's conflict copies: the newest good one is read while the current copy is torn.
  dir.write("mysave20.sync-conflict-20240101-120000-ABC.sgame",
            sky::CloudFolder::encode("mysave20", sky::bytesOf("older"), 1000));
  dir.write("mysave20 (conflicted copy 2024-01-02).sgame",
            sky::CloudFolder::encode("mysave20", sky::bytesOf("newer"), 2000));
  // The newest stamp of all, 9000, under a name that is the beginning of "mysave20". A loose match
  // of file names would pick it over the right copy, stamped 2000.
  dir.write("mysave2.sgame", sky::CloudFolder::encode("mysave2", sky::bytesOf("x"), 9000));
  EXPECT_EQ(cloud.read("mysave20"), sky::bytesOf("newer"));
  // A name that leads out of the folder is refused for writing and for reading alike.
  EXPECT_FALSE(cloud.write("../escape", sky::bytesOf("x"), 1));
  EXPECT_FALSE(cloud.read("../escape"));
}

TEST(LocalCloud, ProfileSavedByOneDataFolderIsLoadedByAnother) {
  TempFolder cloud, dataA, dataB;
  {
    ServicesWorld a(Clients::Local, &dataA, settingsWithCloud(cloud));
    PlayerData p = defaultPlayerData();
    p.coin = 777;
    p.highestCleared = 9;
    a.saveProfile(p);
    a.frames(2);
    ASSERT_TRUE(a.gm().signedInNow);
    touch<CloudSaveButton>(a);
    EXPECT_EQ(a.status(), "Save Successful.");
  }
  // The first world is gone by now and the data folders differ, so the cloud folder is the only
  // way the profile can reach this one.
  ServicesWorld b(Clients::Local, &dataB, settingsWithCloud(cloud));
  b.frames(2);
  // The starting coins, checked before the load so that the 777 below can only come from the
  // cloud.
  EXPECT_FLOAT_EQ(b.profile().coin, 400.f);
  touch<CloudLoadButton>(b);
  EXPECT_EQ(b.status(), "Loading Successful");
  EXPECT_FLOAT_EQ(b.profile().coin, 777.f);
  EXPECT_EQ(b.saved().highestCleared, 9);
  EXPECT_EQ(b.lobbyLoads, 1);
}

TEST(LocalCloud, TornCloudFileIsNotLoadedAndTheDefaultFolderIsInTheDataFolder) {
  TempFolder data;
  ServicesWorld s(Clients::Local, &data);
  s.frames(2);
  PlayerData p = defaultPlayerData();
  // Two saves are needed: the second makes 200 the current copy and leaves 100 as the one before
  // it.
  for (float coin : {100.f, 200.f}) {
    p.coin = coin;
    s.saveProfile(p);
    touch<CloudSaveButton>(s);
    ASSERT_EQ(s.status(), "Save Successful.");
  }
  const std::string current = "cloud/mysave20.sgame";
  ASSERT_TRUE(fs::exists(data.file(current)));
  data.write(current, data.read(current).substr(0, 200));

  // A third value tells the outcomes apart: 5 would mean that nothing was loaded, 200 that the
  // torn file was read, 100 that the older copy was used.
  p.coin = 5;
  s.saveProfile(p);
  touch<CloudLoadButton>(s);
  EXPECT_FLOAT_EQ(s.profile().coin, 100.f) << "the previous good copy";
}

TEST(LocalSignIn, LocalPlayerOrSwitchedOff) {
  {
    ServicesWorld s(Clients::Local, nullptr, R"({"player_name": "Ann\u0007"})");
    s.frames(2);
    EXPECT_TRUE(s.gm().signedInNow);
    EXPECT_EQ(s.gm().client().playerName(), "Ann");
  }
  ServicesWorld off(Clients::Local, nullptr, R"({"services_backend": "off"})");
  off.frames(2);
  EXPECT_FALSE(off.gm().signedInNow);
  EXPECT_EQ(off.status(), "Sign In Failed. :(");
  // `ok` starts as true, so the false expected below must come from the callback. Even when
  // switched off, the back end answers instead of leaving the caller waiting.
  bool answered = false, ok = true;
  off.gm().client().reportScore("board", 5, [&](bool r) {
    answered = true;
    ok = r;
  });
  off.frames(1);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(ok);
}

TEST(LocalLeaderboard, HoldsTheReportedScoresAcrossARestartRanked) {
  TempFolder data;
  // Every report runs in a world of its own that ends with the call, so a score lasts only through
  // the shared data folder.
  auto report = [&](const char* player, int32_t score) {
    ServicesWorld s(Clients::Local, &data, std::string(R"({"player_name": ")") + player + "\"}");
    s.frames(2);
    s.gm().reportScore(score, nullptr);
    s.frames(1);
  };
  report("Ann", 500);
  report("Bob", 900);
  report("Ann", 300);  // below Ann's best
  report("Cid", 500);

  ServicesWorld s(Clients::Local, &data, R"({"player_name": "Ann"})", true);
  s.frames(2);
  std::vector<sky::LeaderboardScore> rows;
  s.gm().client().loadScores("board", [&](std::vector<sky::LeaderboardScore> r) { rows = r; });
  s.frames(1);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].playerName, "Bob");
  EXPECT_EQ(rows[0].rank, 1);
  EXPECT_EQ(rows[0].value, 900);
  EXPECT_EQ(rows[1].playerName, "Ann");  // 500 reported before Cid's
  EXPECT_EQ(rows[2].playerName, "Cid");
  // Equal scores share a rank: 900 is first, and both 500s are second.
  EXPECT_EQ(rows[1].rank, 2);
  EXPECT_EQ(rows[2].rank, 2);
  EXPECT_GT(rows[0].date, 0);

  // The screen of all leaderboards lists them, the player's own row marked.
  s.gm().client().showLeaderboards();
  s.frames(2);
  sky::GameObject* screen = s.world().find("SERVICES_BOARD(Clone)");
  ASSERT_NE(screen, nullptr);
  const auto& shown = screen->get<BoardOverlay>()->shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].value, "900");
  EXPECT_TRUE(shown[1].mine);
  EXPECT_FALSE(shown[2].mine);
  // Row names count from 0, so ROW_2 is the third and last row in use.
  EXPECT_TRUE(screen->findChild("ROW_2")->activeSelf());
  EXPECT_FALSE(screen->findChild("ROW_3")->activeSelf());
}

TEST(LocalStore, DailyAndWeeklyPagesAndAnUnreadableStore) {
  TempFolder data;
  sky::Storage storage;
  storage.setFolder(data.path());
  sky::Log log;
  log.setEcho(false);
  // One second past a day boundary, counted in whole days from zero.
  const int64_t now = 20000 * kDay + 1000;
  {
    sky::LocalStore store(storage, log);
    store.reportScore("b", "p1", "One", 700, now - 3 * kDay);
    store.reportScore("b", "p1", "One", 100, now);
    store.reportScore("b", "p2", "Two", 400, now - 10 * kDay);
    EXPECT_TRUE(store.increment("three", 2, 3, now));
    EXPECT_FALSE(store.achievement("three", 3).unlocked);
    // 2 + 5 steps pass the goal of 3; the count stops at 3, as the reopened store shows below.
    EXPECT_TRUE(store.increment("three", 5, 3, now));
    EXPECT_TRUE(store.incrementEvent("e", 2));
  }
  // A second store over the same folder, so the values below were read back from the disk.
  sky::LocalStore store(storage, log);
  auto values = [&](sky::TimeSpan span) {
    std::vector<int64_t> v;
    for (const auto& r : store.scores("b", span, now)) v.push_back(r.value);
    return v;
  };
  // The best score is taken per player within each span. Player p1 has 100 today but 700 from
  // three days ago, which wins the week; p2's 400 is ten days old and shows only in the all-time
  // list.
  EXPECT_EQ(values(sky::TimeSpan::Daily), (std::vector<int64_t>{100}));
  EXPECT_EQ(values(sky::TimeSpan::Weekly), (std::vector<int64_t>{700}));
  EXPECT_EQ(values(sky::TimeSpan::AllTime), (std::vector<int64_t>{700, 400}));
  sky::AchievementState three = store.achievement("three", 3);
  EXPECT_TRUE(three.unlocked);
  EXPECT_EQ(three.steps, 3);
  EXPECT_EQ(store.eventCount("e"), 2u);

  // JSON that breaks off inside the list. The store must start empty and keep the unreadable file
  // under another name.
  data.write("services.json", "{\"format\": \"skyfold-services\", \"leaderboards\": [");
  sky::LocalStore broken(storage, log);
  EXPECT_TRUE(broken.scores("b", sky::TimeSpan::AllTime, now).empty());
  bool keptAside = false;
  for (const std::string& name : data.names())
    keptAside = keptAside || name.rfind("services.json.corrupt-", 0) == 0;
  EXPECT_TRUE(keptAside);
}
