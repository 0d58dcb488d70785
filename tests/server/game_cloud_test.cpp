// The whole game on the online back end: the settings choose it, GameManager signs in, and the
// profile goes to the cloud from one data folder and comes back in another (two machines of one
// player, the second attached with a link code).
#include <gtest/gtest.h>

#include "engine/platform/online_game_services.h"
#include "tests/server/server_fixture.h"
#include "tests/support/services_fixture.h"

namespace {

// The lobby's reports go to a board of the tests' own: the total-score board takes verified runs
// only.
std::string onlineSettings(const std::string& url, const std::string& name) {
  return R"({"services_backend": "online", "server_url": ")" + url + R"(", "player_name": ")" +
         name + R"(", "leaderboard_id": "cloud_test_board"})";
}

/// Runs frames of `w` until `done` holds.
void frameUntil(svc::ServicesWorld& w, const std::function<bool()>& done) {
  ASSERT_TRUE(srv::until(done, [&] { w.frames(1); }));
}

sky::OnlineGameServices& online(svc::ServicesWorld& w) {
  auto* c = dynamic_cast<sky::OnlineGameServices*>(&w.gm().client());
  EXPECT_NE(c, nullptr);
  return *c;
}

}  // namespace

TEST(OnlineGame, CloudSaveOnOneMachineAndLoadOnAnother) {
  SKIP_WITHOUT_SERVICES();
  svc::TempFolder homeFolder, travelFolder;
  svc::ServicesWorld home(svc::Clients::Local, &homeFolder,
                          onlineSettings(srv::services().url(), "Ann"));
  svc::ServicesWorld travel(svc::Clients::Local, &travelFolder,
                            onlineSettings(srv::services().url(), "Ann"));
  PlayerData p = defaultPlayerData();
  p.coin = 4321;
  p.totalScore = 99;
  home.saveProfile(p);
  frameUntil(home, [&] { return home.gm().signedInNow; });
  frameUntil(travel, [&] { return travel.gm().signedInNow; });
  EXPECT_EQ(home.status(), "Sign In Successful. :)");
  EXPECT_EQ(home.gm().client().playerName(), "Ann");

  // The second machine joins the first one's account.
  std::string code;
  online(home).requestLinkCode([&](bool, std::string c) { code = c; });
  frameUntil(home, [&] { return !code.empty(); });
  bool linked = false;
  online(travel).linkDevice(code, [&](bool ok, std::string) { linked = ok; });
  frameUntil(travel, [&] { return linked; });
  EXPECT_EQ(online(travel).playerId(), online(home).playerId());

  home.gm().startCloud(true);
  frameUntil(home, [&] { return !home.gm().cloudBusy(); });
  EXPECT_EQ(home.status(), "Save Successful.");

  EXPECT_FLOAT_EQ(travel.profile().coin, 400.f);
  travel.gm().startCloud(false);
  frameUntil(travel, [&] { return !travel.gm().cloudBusy(); });
  EXPECT_EQ(travel.status(), "Loading Successful");
  EXPECT_FLOAT_EQ(travel.profile().coin, 4321.f);
  EXPECT_FLOAT_EQ(travel.saved().coin, 4321.f);
  EXPECT_EQ(travel.lobbyLoads, 1);

  // The lobby's score report reaches the shared board.
  bool reported = false;
  home.gm().reportScore(99, [&](bool ok) { reported = ok; });
  frameUntil(home, [&] { return reported; });
}

TEST(OnlineGame, WithTheServerDownTheGameSaysSoAndPlaysOn) {
  SKIP_WITHOUT_SERVICES();
  svc::TempFolder folder;
  const std::string url = "http://127.0.0.1:" + std::to_string(srv::unusedPort());
  // A device that signed in before plays on, signed in offline; the board says "offline".
  folder.write(sky::kOnlineAccountFile,
               R"({"server": ")" + url + R"(", "player_id": "p1", "name": "Nobody"})");
  svc::ServicesWorld w(svc::Clients::Local, &folder, onlineSettings(url, "Nobody"), true);
  frameUntil(w, [&] { return w.gm().signedInNow; });
  EXPECT_TRUE(w.world().platform().log().contains("cannot be reached"));
  w.gm().client().showLeaderboard("board");
  sky::GameObject* empty = nullptr;
  frameUntil(w, [&] {
    sky::GameObject* board = w.world().find("SERVICES_BOARD(Clone)");
    empty = board ? board->findChild("EMPTY") : nullptr;
    return empty && empty->activeSelf();
  });
  EXPECT_EQ(empty->get<sky::TextDisplay>()->textKey, "services.board.offline");

  // A device that never reached the server cannot sign in.
  svc::TempFolder fresh;
  svc::ServicesWorld never(svc::Clients::Local, &fresh, onlineSettings(url, "Nobody"));
  frameUntil(never, [&] { return never.status() == "Sign In Failed. :("; });
  EXPECT_FALSE(never.gm().signedInNow);
}
