// The game's online back end against the real server and PostgreSQL: sign-in, two players on one
// board, saved games with their versions and conflict rules, the outbox while the server is down,
// achievements and events.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/online_game_services.h"
#include "engine/platform/platform.h"
#include "tests/server/server_fixture.h"
#include "tests/support/temp_folder.h"

using sky::ConflictRule;
using sky::SavedGameStatus;
using sky::TimeSpan;

namespace {

/// One device: a data folder of its own and an online client over it.
struct Device {
  // A new folder holds no device secret, so such a device signs in to an account of its own.
  explicit Device(const std::string& url, const std::string& name = "", double retry = 5)
      : Device(std::make_shared<skytest::TempFolder>(), url, name, retry) {}
  // Passing the folder in lets a later Device be the same machine started again, with the secret
  // and account file it left behind.
  Device(std::shared_ptr<skytest::TempFolder> folder, const std::string& url,
         const std::string& name, double retry)
      : folder(std::move(folder)) {
    // The parameter hides the member and has been moved from, so the member must be named through
    // `this`.
    storage.setFolder(this->folder->path());
    log.setEcho(false);
    sky::OnlineServicesOptions o;
    o.serverUrl = url;
    o.playerName = name;
    o.retrySeconds = retry;
    o.timeoutSeconds = 5;
    client = std::make_unique<sky::OnlineGameServices>(storage, log, std::move(o), nullptr);
    client->configure({true, false});
  }

  /// Pumps until `flag` is set.
  void wait(const bool& flag) {
    // `flag` is a reference to the caller's variable, which a callback sets while pump() runs. On
    // a timeout the assertion leaves only this function; the caller goes on with its default
    // result.
    ASSERT_TRUE(srv::until([&] { return flag; }, [&] { client->pump(); })) << dump();
  }
  // The callback writes to locals of this function, so the wait has to come before the return. The
  // helpers below follow the same pattern.
  bool signIn() {
    bool done = false, ok = false;
    client->authenticate([&](bool o, std::string) { done = true, ok = o; });
    wait(done);
    return ok;
  }
  // False means not delivered by now; the report may still sit in the outbox and arrive later.
  bool report(const std::string& board, int64_t score) {
    bool done = false, ok = false;
    client->reportScore(board, score, [&](bool o) { done = true, ok = o; });
    wait(done);
    return ok;
  }
  // `done` is set whatever `ok` says, so a failed load is marked as a failure at once instead of
  // running into the timeout.
  std::vector<sky::LeaderboardScore> page(const std::string& board, sky::ScoreStart start,
                                          TimeSpan span, int rows = 10) {
    bool done = false;
    std::vector<sky::LeaderboardScore> out;
    client->loadScorePage(board, rows, start, span, [&](bool ok, auto r) {
      EXPECT_TRUE(ok);
      done = true, out = std::move(r);
    });
    wait(done);
    return out;
  }
  // The rule given here also settles a later commit made with the returned handle.
  sky::SavedGame open(const std::string& name, ConflictRule rule = ConflictRule::LastKnownGood) {
    bool done = false;
    sky::SavedGame game;
    client->openSavedGame(name, sky::DataSource::CacheOrNetwork, rule,
                          [&](SavedGameStatus s, sky::SavedGame g) {
                            EXPECT_EQ(s, SavedGameStatus::Success);
                            done = true, game = g;
                          });
    wait(done);
    return game;
  }
  // The status is dropped: a failed read shows up as text other than the caller expects.
  std::string read(const sky::SavedGame& g) {
    bool done = false;
    std::string text;
    client->readSavedGame(
        g, [&](SavedGameStatus, sky::Bytes b) { done = true, text = sky::textOf(b); });
    wait(done);
    return text;
  }
  // Hands the status back unchecked, because the conflict test expects some commits to fail. The
  // handle that comes with it is dropped, so callers go on with the one from open().
  SavedGameStatus commit(const sky::SavedGame& g, const std::string& text) {
    bool done = false;
    SavedGameStatus status{};
    client->commitSavedGame(g, {}, sky::bytesOf(text),
                            [&](SavedGameStatus s, sky::SavedGame) { done = true, status = s; });
    wait(done);
    return status;
  }
  std::string dump() const {
    std::string all;
    for (const std::string& l : log.lines()) all += l + "\n";
    return all;
  }

  std::shared_ptr<skytest::TempFolder> folder;
  sky::Storage storage;
  sky::Log log;
  // Declared last, so it is destroyed first, while the storage and log it was built on still
  // exist.
  std::unique_ptr<sky::OnlineGameServices> client;
};

/// A board of this test alone.
std::string freshBoard() {
  // The process id and a running count keep scores of other tests off the board, so exact row
  // counts and ranks can be expected.
  static int n = 0;
  return "board_" + std::to_string(getpid()) + "_" + std::to_string(++n);
}

/// Attaches `second` to the account of `first` through a link code.
void link(Device& first, Device& second) {
  // `first` must be signed in already; `second` need not be. Only the device being waited for is
  // pumped, so the code has to arrive before the second half can start.
  bool done = false;
  std::string code;
  first.client->requestLinkCode([&](bool ok, std::string c) {
    EXPECT_TRUE(ok);
    done = true, code = c;
  });
  first.wait(done);
  done = false;
  second.client->linkDevice(code, [&](bool ok, std::string why) {
    EXPECT_TRUE(ok) << why;
    done = true;
  });
  second.wait(done);
}

}  // namespace

TEST(OnlineSignIn, MakesOneDeviceSecretAndKeepsItsAccount) {
  SKIP_WITHOUT_SERVICES();
  auto folder = std::make_shared<skytest::TempFolder>();
  std::string id;
  {
    // The inner block ends this client before another one opens the same folder, as a restart of
    // the game would. The two characters after the name are control characters.
    Device d(folder, srv::services().url(), "Ann\x01\x7f", 5);
    ASSERT_TRUE(d.signIn()) << d.dump();
    EXPECT_EQ(d.client->playerName(), "Ann");  // cleaned as the local name is
    id = d.client->playerId();
    EXPECT_FALSE(id.empty());
  }
  const std::string secret = folder->read(sky::kDeviceSecretFile);
  EXPECT_EQ(secret.size(), 65u);  // 256 bits in hex and a line end
  // No name is given this time, so the "Ann" expected below can only come from the account.
  Device again(folder, srv::services().url(), "", 5);
  ASSERT_TRUE(again.signIn());
  EXPECT_EQ(again.client->playerId(), id);
  EXPECT_EQ(again.client->playerName(), "Ann");
  EXPECT_EQ(folder->read(sky::kDeviceSecretFile), secret);
  // Neither the secret nor the session token is written anywhere else.
  EXPECT_EQ(folder->read(sky::kOnlineAccountFile).find(secret.substr(0, 64)), std::string::npos);
  // The line end is cut off before the search, since a leaked secret would hardly be followed by
  // the same one.
  EXPECT_EQ(again.dump().find(secret.substr(0, 64)), std::string::npos);

  again.client->signOut();
  EXPECT_FALSE(again.client->authenticated());
  // A refused report still calls back, otherwise this would end in a timeout.
  EXPECT_FALSE(again.report(freshBoard(), 1));  // refused while signed out
}

TEST(OnlineBoards, TwoPlayersOnOneBoardInOrderOverEverySpan) {
  SKIP_WITHOUT_SERVICES();
  Device ann(srv::services().url(), "Ann"), bob(srv::services().url(), "Bob");
  ASSERT_TRUE(ann.signIn());
  ASSERT_TRUE(bob.signIn());
  const std::string board = freshBoard();
  EXPECT_TRUE(ann.report(board, 500));
  EXPECT_TRUE(bob.report(board, 900));
  EXPECT_TRUE(ann.report(board, 300));  // lower than Ann's best: the best stays

  // The scores were all reported just now, so the day, the week and all time must show the same
  // two rows.
  for (TimeSpan span : {TimeSpan::Daily, TimeSpan::Weekly, TimeSpan::AllTime}) {
    auto top = ann.page(board, sky::ScoreStart::TopScores, span);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].playerName, "Bob");
    EXPECT_EQ(top[0].value, 900);
    EXPECT_EQ(top[0].rank, 1);
    EXPECT_EQ(top[1].playerId, ann.client->playerId());
    EXPECT_EQ(top[1].value, 500);
    EXPECT_EQ(top[1].rank, 2);
    EXPECT_GT(top[1].date, 0);
  }
  // Equal scores share a rank; the earlier one is listed first.
  Device cid(srv::services().url(), "Cid");
  ASSERT_TRUE(cid.signIn());
  EXPECT_TRUE(cid.report(board, 500));
  // Cid's tie puts Ann directly above him, so two rows are enough to show both. Only Bob's 900 is
  // higher than 500, which makes both ranks 1 + 1 = 2.
  auto around = cid.page(board, sky::ScoreStart::PlayerCentered, TimeSpan::AllTime, 2);
  ASSERT_EQ(around.size(), 2u);
  EXPECT_EQ(around[0].playerName, "Ann");
  EXPECT_EQ(around[1].playerName, "Cid");
  EXPECT_EQ(around[0].rank, 2);
  EXPECT_EQ(around[1].rank, 2);
}

TEST(OnlineSavedGames, AStaleCommitIsSettledByTheOpensConflictRule) {
  SKIP_WITHOUT_SERVICES();
  struct Case {
    ConflictRule rule;
    const char* kept;
    SavedGameStatus secondCommit;
  };
  // Under the first rule the server's copy stays and the late commit fails; under the other two
  // the late commit replaces it. The commits set no play time, and the second is still expected to
  // win under LongestPlaytime.
  const Case cases[] = {
      {ConflictRule::LastKnownGood, "from the first", SavedGameStatus::Internal},
      {ConflictRule::MostRecentlySaved, "from the second", SavedGameStatus::Success},
      {ConflictRule::LongestPlaytime, "from the second", SavedGameStatus::Success},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rule));
    // New devices in each round mean a new account, so the saved game starts at version 0 again.
    Device first(srv::services().url()), second(srv::services().url());
    ASSERT_TRUE(first.signIn());
    link(first, second);
    // Both open version 0; the first commits; the second commits from the version it read.
    const sky::SavedGame a = first.open("mysave20", c.rule);
    const sky::SavedGame b = second.open("mysave20", c.rule);
    EXPECT_EQ(first.commit(a, "from the first"), SavedGameStatus::Success);
    EXPECT_EQ(second.commit(b, "from the second"), c.secondCommit);
    // The third device starts with an empty folder, so what it reads comes from the server and not
    // from a local copy.
    Device third(srv::services().url());
    link(first, third);
    EXPECT_EQ(third.read(third.open("mysave20")), c.kept);
    // After the settlement the second device's handle is current: its next commit goes in.
    EXPECT_EQ(second.commit(b, "again"), SavedGameStatus::Success);
  }
}

TEST(OnlineOutbox, AReportMadeWhileTheServerIsDownArrivesOnce) {
  SKIP_WITHOUT_SERVICES();
  auto folder = std::make_shared<skytest::TempFolder>();
  std::string id;
  {
    // Signing in once with the server up leaves the account file behind. Without it the device
    // could not sign in offline later.
    Device before(folder, srv::services().url(), "Dee", 5);
    ASSERT_TRUE(before.signIn());
    id = before.client->playerId();
  }
  // The same device later, its server not running yet: it plays on, signed in offline.
  const int port = srv::unusedPort();
  const std::string url = "http://127.0.0.1:" + std::to_string(port);
  // The account file names the server; the same server at another address is another server.
  nlohmann::json account = nlohmann::json::parse(folder->read(sky::kOnlineAccountFile));
  account["server"] = url;
  folder->write(sky::kOnlineAccountFile, account.dump());
  // The short retry time lets the client find the server soon after it starts, instead of after
  // the usual 5 seconds.
  Device offline(folder, url, "", 0.05);
  ASSERT_TRUE(offline.signIn()) << offline.dump();
  // Signed in and online are separate states: the stored account is enough for the first.
  EXPECT_FALSE(offline.client->online());
  const std::string board = freshBoard();
  EXPECT_FALSE(offline.report(board, 777));                  // not delivered now...
  ASSERT_EQ(offline.client->outbox().entries().size(), 1u);  // ...but kept
  // The report is on disk as well as in memory, so it could outlive a restart of the game.
  EXPECT_NE(folder->read("outbox.json").find("777"), std::string::npos);

  // Takes the port the client has been trying all along, over the database that already holds the
  // account.
  srv::ServerProcess server(srv::services().databaseUrl, {}, port);
  ASSERT_TRUE(server.port()) << server.problem();
  // Nothing is reported again here; pumping alone has to notice the server and send what was kept.
  ASSERT_TRUE(
      srv::until([&] { return offline.client->outbox().empty(); }, [&] { offline.client->pump(); }))
      << offline.dump();
  EXPECT_TRUE(offline.client->online());
  auto top = offline.page(board, sky::ScoreStart::TopScores, TimeSpan::AllTime);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].playerId, id);
  EXPECT_EQ(top[0].value, 777);
  // Delivered once, and a repeat of the same report (its answer lost) changes nothing.
  const std::string reports = "SELECT count(*) FROM score_reports WHERE board = '" + board + "'";
  EXPECT_EQ(srv::services().sql(reports), "1");
  // The client made this id itself, so the test has to fetch it from the database to send the same
  // report again.
  const std::string reportId =
      srv::services().sql("SELECT report_id FROM score_reports WHERE board = '" + board + "'");
  // The same device's session (its secret from its data folder).
  std::string secret = folder->read(sky::kDeviceSecretFile);
  // Drops the line end that the secret file carries.
  secret.pop_back();
  sky::HttpResponse signed_ =
      srv::call(url, "POST", "/v1/sign-in", nlohmann::json{{"device_secret", secret}}.dump());
  const std::string token = nlohmann::json::parse(signed_.body).value("token", "");
  sky::HttpResponse again =
      srv::call(url, "POST", "/v1/boards/" + board + "/scores",
                nlohmann::json{{"score", 777}, {"report_id", reportId}}.dump(), token);
  EXPECT_EQ(again.status, 200);
  // A repeat is answered as a success, so a client that lost the first answer can take the report
  // as delivered.
  EXPECT_EQ(nlohmann::json::parse(again.body).value("duplicate", false), true);
  EXPECT_EQ(srv::services().sql(reports), "1");
}

TEST(OnlineProgress, AchievementsAndEventsCountEachReportOnce) {
  SKIP_WITHOUT_SERVICES();
  Device d(srv::services().url());
  // The second argument is the number of steps that unlocks the achievement.
  d.client->defineAchievement("three", 3);
  d.client->defineAchievement("one", 1);
  ASSERT_TRUE(d.signIn());
  bool done = false, ok = false;
  // Shared by several calls, so `done` must be set back to false before each wait, or the wait
  // would end at once.
  auto flag = [&](bool o) { done = true, ok = o; };
  d.client->incrementAchievement("three", 2, flag);
  d.wait(done);
  EXPECT_TRUE(ok);
  done = false;
  d.client->unlockAchievement("one", flag);
  d.wait(done);
  EXPECT_TRUE(ok);
  d.client->incrementEvent("event", 2);
  d.client->incrementEvent("event", 3);
  // The two event reports have no callback, so an empty outbox is the only sign that they arrived.
  // Loading the event earlier could give less than 2 + 3 = 5.
  ASSERT_TRUE(srv::until([&] { return d.client->outbox().empty(); }, [&] { d.client->pump(); }))
      << d.dump();

  done = false;
  sky::ServiceEvent event;
  d.client->loadEvent("event",
                      [&](bool o, sky::ServiceEvent e) { done = true, ok = o, event = e; });
  d.wait(done);
  EXPECT_TRUE(ok);
  EXPECT_EQ(event.count, 5u);
  EXPECT_EQ(event.name, "event");
  const std::string rows = srv::services().sql(
      "SELECT achievement || ':' || steps || ':' || (unlocked_at IS NOT NULL) FROM achievements "
      "a JOIN accounts c ON c.id = a.account_id WHERE c.public_id = '" +
      d.client->playerId() + "' ORDER BY achievement");
  // "three" has 2 of its 3 steps and stays locked; the direct unlock gave "one" its single step
  // and an unlock time.
  EXPECT_EQ(rows, "one:1:true\nthree:2:false");
}
