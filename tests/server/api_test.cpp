// The server's API as an outside caller sees it: another player's saved game, the body limit,
// malformed requests answered 400 with a reason, the rate limits, and ranks that agree with a
// count over the whole board.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "engine/platform/base64.h"
#include "engine/platform/cloud_folder.h"
#include "server/store/boards_store.h"
#include "tests/server/server_fixture.h"

using nlohmann::json;

namespace {
// The non-throwing parse turns a torn body into a value that is not an object, so the result is ""
// rather than an exception. `a` is not const because looking up a missing "error" inserts null,
// which then fails the string test.
std::string errorOf(const sky::HttpResponse& r) {
  json a = json::parse(r.body, nullptr, false);
  return a.is_object() && a["error"].is_string() ? a["error"].get<std::string>() : "";
}

// `base` is the version the write builds on, 0 for a game not saved before. The checksum is taken
// over the raw bytes, not over their base64 text.
json saved(const std::string& text, int64_t base) {
  const sky::Bytes b = sky::bytesOf(text);
  return {
      {"base_version", base}, {"data", sky::toBase64(b)}, {"crc32", sky::CloudFolder::checksum(b)}};
}
}  // namespace

TEST(ServerApi, ATokenOfOnePlayerNeverReachesAnothersSavedGame) {
  SKIP_WITHOUT_SERVICES();
  const std::string base = srv::services().url();
  srv::Session ann = srv::signInDevice(base, "Ann"), bob = srv::signInDevice(base, "Bob");
  const std::string annGame = "/v1/players/" + ann.playerId + "/saved-games/mysave20";
  ASSERT_EQ(srv::call(base, "PUT", annGame, saved("ann's", 0).dump(), ann.token).status, 200);

  sky::HttpResponse r = srv::call(base, "GET", annGame, "", bob.token);
  EXPECT_EQ(r.status, 403);
  // The saved bytes travel as base64, so that is the form to look for in the refusal's body.
  EXPECT_EQ(r.body.find(sky::toBase64(sky::bytesOf("ann's"))), std::string::npos);
  // Ann's save has moved her game past version 0, so Bob names 1. With a stale base, a version
  // conflict could stand in for the ownership check.
  EXPECT_EQ(srv::call(base, "PUT", annGame, saved("bob's", 1).dump(), bob.token).status, 403);
  EXPECT_EQ(srv::call(base, "DELETE", annGame, "", bob.token).status, 403);
  // Bob's own saved game of that name is his own, empty.
  r = srv::call(base, "GET", "/v1/players/me/saved-games/mysave20", "", bob.token);
  EXPECT_EQ(r.status, 200);
  // A game never saved is answered 200 with version 0, not 404.
  EXPECT_EQ(json::parse(r.body)["version"], 0);
  // No token, a made-up one, a signed-out one.
  EXPECT_EQ(srv::call(base, "GET", annGame).status, 401);
  EXPECT_EQ(srv::call(base, "GET", annGame, "", "made-up").status, 401);
  // Signing out comes last because it ends the token that the earlier steps use. The next line
  // sends the very same token and must get 401.
  EXPECT_EQ(srv::call(base, "POST", "/v1/sign-out", "", ann.token).status, 200);
  EXPECT_EQ(srv::call(base, "GET", annGame, "", ann.token).status, 401);
  // Tokens are kept only as hashes.
  EXPECT_EQ(srv::services().sql("SELECT count(*) FROM sessions WHERE encode(token_hash, 'escape') "
                                "LIKE '%" +
                                bob.token.substr(0, 16) + "%'"),
            "0");
}

TEST(ServerApi, BodiesOverTheLimitAreRefused) {
  SKIP_WITHOUT_SERVICES();
  const std::string base = srv::services().url();
  srv::Session s = srv::signInDevice(base, "Big");
  // Over the request limit: refused before it is read.
  sky::HttpResponse r = srv::call(base, "POST", "/v1/sign-in", std::string(3 << 20, ' '));
  // Three MiB of spaces are not JSON either, so 413 instead of 400 shows that the size is judged
  // before the content.
  EXPECT_EQ(r.status, 413);
  EXPECT_FALSE(errorOf(r).empty());
  // Within the request limit but over a saved game's size.
  r = srv::call(base, "PUT", "/v1/players/me/saved-games/big",
                saved(std::string((1 << 20) + 1, 'x'), 0).dump(), s.token);
  // The text is 1048577 bytes, one over 1 << 20. As base64 it grows to 1398104 characters, still
  // well below the 3 MiB body refused above, and the reason has to name the limit on the saved
  // bytes.
  EXPECT_EQ(r.status, 413);
  EXPECT_NE(errorOf(r).find("1048576"), std::string::npos);
}

TEST(ServerApi, MalformedRequestsAreAnswered400WithAReason) {
  SKIP_WITHOUT_SERVICES();
  const std::string base = srv::services().url();
  srv::Session s = srv::signInDevice(base, "Mal");
  // The data still decodes, but its checksum no longer matches: a save damaged on its way.
  json torn = saved("whole", 0);
  torn["crc32"] = 1;
  struct Case {
    const char* method;
    std::string path, body;
  };
  // The score entries spoil one thing each and keep the rest good, so the 400 can only come from
  // that one. 1e3 is a whole number written as a float, 99999999999999999999 does not fit in 64
  // bits, and 4294967296 is 2^32, one past the largest unsigned 32-bit amount.
  const Case cases[] = {
      {"POST", "/v1/sign-in", "{not json"},
      {"POST", "/v1/sign-in", "[1, 2]"},
      {"POST", "/v1/sign-in", "{}"},
      {"POST", "/v1/sign-in", R"({"device_secret": 12})"},
      {"POST", "/v1/sign-in", R"({"device_secret": "short"})"},
      {"POST", "/v1/boards/main/scores", R"({"score": "high", "report_id": "abcdefgh"})"},
      {"POST", "/v1/boards/main/scores", R"({"score": -1, "report_id": "abcdefgh"})"},
      {"POST", "/v1/boards/main/scores", R"({"score": 1e3, "report_id": "abcdefgh"})"},
      {"POST", "/v1/boards/main/scores",
       R"({"score": 99999999999999999999, "report_id": "abcdefgh"})"},
      {"POST", "/v1/boards/main/scores", R"({"score": 1, "report_id": "no"})"},
      {"POST", "/v1/boards/bad%20board/scores", R"({"score": 1, "report_id": "abcdefgh"})"},
      {"POST", "/v1/boards/" + std::string(65, 'b') + "/scores",
       R"({"score": 1, "report_id": "abcdefgh"})"},
      {"GET", "/v1/boards/main/scores?span=yearly", ""},
      {"GET", "/v1/boards/main/scores?rows=abc", ""},
      {"GET", "/v1/boards/main/scores?rows=0", ""},
      {"GET", "/v1/boards/main/scores?start=middle", ""},
      {"PUT", "/v1/players/me/saved-games/bad.name", saved("x", 0).dump()},
      {"PUT", "/v1/players/me/saved-games/good",
       R"({"base_version": 0, "data": "@@@", "crc32": 0})"},
      {"PUT", "/v1/players/me/saved-games/good", torn.dump()},
      {"PUT", "/v1/me/name", R"({"name": "\u0001\u0002"})"},
      {"POST", "/v1/achievements/a/increment", R"({"steps": 0, "report_id": "abcdefgh"})"},
      {"POST", "/v1/events/e/increment", R"({"amount": 4294967296, "report_id": "abcdefgh"})"},
  };
  for (const Case& c : cases) {
    // The token is valid and goes with the sign-in cases too, so a 401 cannot take the place of
    // the 400.
    sky::HttpResponse r = srv::call(base, c.method, c.path, c.body, s.token);
    EXPECT_EQ(r.status, 400) << c.method << " " << c.path << " " << c.body << ": " << r.body;
    EXPECT_FALSE(errorOf(r).empty()) << c.path;
  }
  // Nothing of it stopped the server.
  EXPECT_EQ(srv::call(base, "GET", "/v1/health").status, 200);
  // An unknown path is told apart from a malformed request.
  EXPECT_EQ(srv::call(base, "GET", "/v1/nowhere").status, 404);
}

TEST(ServerApi, RateLimitsAnswer429PerTokenAndPerAddress) {
  SKIP_WITHOUT_SERVICES();
  // These limits need a server of their own: on the shared one they would refuse the other tests'
  // calls, which come from the same address.
  srv::ServerProcess strict(srv::services().databaseUrl,
                            {"--token-rate", "0.1,3", "--address-rate", "0.1,8"});
  ASSERT_TRUE(strict.port()) << strict.problem();
  const std::string base = strict.url();
  srv::Session s = srv::signInDevice(base, "Fast");  // 1 from the address
  std::vector<int> token;
  // srv::call waits for its answer, so the statuses stand in the order of the requests.
  for (int i = 0; i < 4; ++i) token.push_back(srv::call(base, "GET", "/v1/me", "", s.token).status);
  EXPECT_EQ(token, (std::vector<int>{200, 200, 200, 429}));  // 3 per token, then refused
  int status = 0;
  // Sign-in and the four calls above make 5, so the fourth call here would be the ninth. Should
  // the refused call not count against the address, the fifth is, and five turns are enough either
  // way.
  for (int i = 0; i < 5 && status != 429; ++i) status = srv::call(base, "GET", "/v1/health").status;
  EXPECT_EQ(status, 429);  // 8 per address in all
}

// Works on the bucket functions alone, so it runs without the services. The rule checked is
// bucketTop(b - 1) < v <= bucketTop(b), with buckets never falling as scores rise.
TEST(ServerBoards, BucketsKeepScoreOrder) {
  std::mt19937_64 random(7);
  int64_t last = -1;
  // The list must stay in ascending order, since each value's bucket is compared with that of the
  // value before it.
  for (int64_t v : std::vector<int64_t>{0, 1, 63, 64, 65, 127, 128, 1000, 123456789,
                                        int64_t(1) << 62, INT64_MAX}) {
    const int b = skyserver::bucketOf(v);
    EXPECT_LE(v, skyserver::bucketTop(b)) << v;
    if (b > 0) {
      EXPECT_GT(v, skyserver::bucketTop(b - 1)) << v;
    }
    // `last` starts at -1, so the first value is compared with the bucket of 0 instead of a
    // negative score.
    EXPECT_GE(b, skyserver::bucketOf(last < 0 ? 0 : last));
    last = v;
  }
  for (int i = 0; i < 10000; ++i) {
    // The random shift of 0 to 62 bits spreads the values over small and large magnitudes; plain
    // 64-bit draws would nearly all be huge.
    const int64_t a = random() >> (random() % 63), c = random() >> (random() % 63);
    if (a < c) {
      // Two different scores may share a bucket, hence "not above" rather than "below".
      EXPECT_LE(skyserver::bucketOf(a), skyserver::bucketOf(c));
    }
  }
}

TEST(ServerBoards, RanksAgreeWithACountOverTheWholeBoard) {
  SKIP_WITHOUT_SERVICES();
  const std::string base = srv::services().url();
  const std::string board = "ranks_" + std::to_string(getpid());
  // Scores that share buckets, straddle bucket edges and tie; some players improve.
  std::mt19937 random(11);
  std::vector<srv::Session> players;
  for (int i = 0; i < 40; ++i) players.push_back(srv::signInDevice(base, "P" + std::to_string(i)));
  int n = 0;
  for (int round = 0; round < 2; ++round)
    for (const srv::Session& p : players) {
      // Forty players draw from ten values, so ties are certain in the first round. The second
      // round adds 0 to 2 to a new draw, which can carry a score over an edge, as 127 + 1 = 128.
      const int64_t score =
          std::vector<int64_t>{0, 5, 63, 64, 127, 128, 129, 5000, 5001, 70000}[random() % 10] +
          (round ? random() % 3 : 0);
      // The count runs on through both rounds. A player's second report under an id already used
      // would be taken as a repeat of the first.
      const json body{{"score", score}, {"report_id", "rank-report-" + std::to_string(++n)}};
      ASSERT_EQ(
          srv::call(base, "POST", "/v1/boards/" + board + "/scores", body.dump(), p.token).status,
          200);
    }
  sky::HttpResponse r =
      srv::call(base, "GET", "/v1/boards/" + board + "/scores?rows=100", "", players[0].token);
  json rows = json::parse(r.body)["rows"];
  // A page of 100 holds all 40 players, so the loop below checks the whole board.
  ASSERT_EQ(rows.size(), players.size());
  for (const json& row : rows) {
    const std::string above = srv::services().sql(
        "SELECT count(*) FROM board_bests WHERE board = '" + board + "' AND span = 0 AND value > " +
        std::to_string(row["value"].get<int64_t>()));
    // Only strictly higher scores count, so ties share a rank and the next score skips places: two
    // players at the top both have rank 1, the one after them rank 3.
    EXPECT_EQ(row["rank"].get<int64_t>(), 1 + std::stoll(above)) << row.dump();
  }
  // Each player's page around their own row gives them the same rank.
  for (size_t i = 0; i < players.size(); i += 7) {
    json page =
        json::parse(srv::call(base, "GET", "/v1/boards/" + board + "/scores?start=player&rows=5",
                              "", players[i].token)
                        .body);
    bool found = false;
    for (const json& row : page["rows"])
      if (row["player_id"] == players[i].playerId) {
        found = true;
        EXPECT_EQ(row["rank"], page["player"]["rank"]);
      }
    // Without this, a page that lacks the player's row would pass, as the loop would compare
    // nothing.
    EXPECT_TRUE(found);
    // Even the first or last player must get a full page, filled from the side that has rows left.
    EXPECT_EQ(page["rows"].size(), 5u);
  }
}

TEST(ServerBoards, TheTotalBoardTakesScoresSentStraightToItOnlyWhenTheServerTrustsThem) {
  SKIP_WITHOUT_SERVICES();
  const json body{{"score", 777777}, {"report_id", "straight-to-total"}};
  srv::Session p = srv::signInDevice(srv::services().url(), "Straight");
  sky::HttpResponse r = srv::call(srv::services().url(), "POST",
                                  "/v1/boards/skyfold_total_score/scores", body.dump(), p.token);
  EXPECT_EQ(r.status, 403) << r.body;
  EXPECT_NE(r.body.find("verified runs only"), std::string::npos) << r.body;

  // This server shares the first one's database, so the token handed out there is good here too.
  srv::ServerProcess trusting(srv::services().databaseUrl, {"--trust-reported-scores"});
  ASSERT_GT(trusting.port(), 0) << trusting.problem();
  r = srv::call(trusting.url(), "POST", "/v1/boards/skyfold_total_score/scores", body.dump(),
                p.token);
  EXPECT_EQ(r.status, 200) << r.body;

  // Checking runs and trusting reports cannot go together.
  srv::ServerProcess both(srv::services().databaseUrl,
                          {"--trust-reported-scores", "--content", SKY_SOURCE_DIR "/content"});
  // Port 0 means that the process ended, or wrote no port within the fixture's time limit.
  EXPECT_EQ(both.port(), 0);
}
