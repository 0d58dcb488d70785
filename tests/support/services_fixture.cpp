/*
 * Runs the service managers against scriptable fakes or their local clients, over a folder a test
 * can share between worlds to imitate a restart. ServicesWorld creates the profile and stage
 * context first, then the managers with test identifiers, and swaps the clients before any frame
 * runs. PanelWorld adds a stage with a game-over panel on top, so that a test can end a run with
 * die and follow the coins into the panel and the save file.
 */
#include "tests/support/services_fixture.h"

#include "engine/content/library.h"
#include "game/run/game_over_panel.h"

namespace svc {

ServicesWorld::ServicesWorld(Clients clients, const TempFolder* data, const std::string& settings,
                             bool content)
    : data_(data) {
  // Written before the world is created over this folder, so the settings are there from its
  // start.
  if (!settings.empty()) folder().write("settings.json", settings);
  sky::WorldConfig config;
  config.dataDir = folder().path();
  world_ = std::make_unique<sky::World>(config);
  sky::World& w = *world_;
  w.platform().log().setEcho(false);
  if (content) {
    // Loaded once per process and shared by every later world that asks for content.
    static std::shared_ptr<sky::content::Library> library =
        sky::content::loadLibrary(sky::defaultContentFolder());
    sky::content::install(w, library);
  }
  // The builder captures this fixture to count its loads, so the fixture must stay where it was
  // constructed.
  w.registerScene("LOBBY", [this](sky::World& w) {
    ++lobbyLoads;
    w.create("LOBBY_MARK");
  });
  w.create("DataManager")->add<DataManager>();
  w.create("EP_LV_MANAGER")->add<StageContext>();

  sky::GameObject* services = w.create("SERVICES");
  GameManager* gm = services->add<GameManager>();
  gm->leaderboardId = "board";
  gm->achievementIds = {"one", "two", "three"};
  gm->achievementSteps = {1, 1, 3};
  gm->eventId = "event";
  gm->storePackage = "com.example.app";
  sky::GameObject* status = w.create("STATUS", services);
  gm->statusText = status->add<sky::TextMesh>();
  status->setActive(false);
  // Kept as a reference because the display starts inactive and is later read whether shown or
  // not.
  status_ = status;
  AdManager* ads = services->add<AdManager>();
  ads->isTestMode = true;
  ads->rewardedTestUnit = "test-rewarded";
  ads->interstitialTestUnit = "test-interstitial";
  if (clients == Clients::Fakes) {
    auto f = std::make_unique<sky::FakeGameServices>();
    // The plain pointer is taken before ownership moves to the manager; it is valid only as long
    // as the manager keeps this client.
    fake = f.get();
    gm->setClient(std::move(f));
    auto a = std::make_unique<sky::FakeAds>();
    fakeAds = a.get();
    ads->setClient(std::move(a));
  }
}

ServicesWorld::~ServicesWorld() {
  // Closes the world while its data folder still exists.
  world_.reset();
}

void ServicesWorld::frames(int n) {
  for (int i = 0; i < n; ++i) world_->tick();
}

void ServicesWorld::runGame(float seconds) {
  const double end = world_->time().time + seconds - 1e-6;
  // The frame cap stops the loop when game time does not advance.
  for (int guard = 0; world_->time().time < end && guard < 1000000; ++guard) world_->tick();
}

std::string ServicesWorld::status() const {
  const sky::GameObject* o = status_.get();
  // Reads the text as displayed, which can differ from the raw text field; a destroyed display
  // gives an empty string.
  return o ? o->get<sky::TextMesh>()->shownText() : "";
}

bool ServicesWorld::statusShown() const {
  const sky::GameObject* o = status_.get();
  return o && o->activeSelf();
}

PlayerData ServicesWorld::saved() const {
  PlayerData out = defaultPlayerData();
  if (std::optional<std::string> text = world_->platform().storage().read("save"))
    playerDataFromJson(*text, out);
  return out;
}

void ServicesWorld::saveProfile(const PlayerData& p) {
  // Memory is replaced first, since saveProfile takes no record and writes the one held by the
  // manager.
  dm().nowPlayer = p;
  dm().saveProfile();
}

PanelWorld::PanelWorld(Clients clients, bool content)
    : ServicesWorld(clients, nullptr, "", content) {
  saveProfile(defaultPlayerData());  // 400 coins
  world().registerScene("A_STAGE_12", [this](sky::World& w) {
    sky::GameObject* cam = w.create("Main Camera");
    cam->setTag("MainCamera");
    cam->add<sky::Camera>();
    panel = w.create("DEAD_PANNEL");
    // Inactive while it is being wired and until die switches it on.
    panel->setActive(false);
    GameOverPanel* d = panel->add<GameOverPanel>();
    coinText = w.create("COIN_PLUS_TXT", panel.get());
    d->coinsWonText = coinText->add<sky::TextMesh>();
    d->multiplyCoins = true;
    d->coinFactor = 4.f / 3.f;
  });
  world().loadSceneNow("A_STAGE_12");
  frames(3);  // the managers start and the first advertisements load
}

void PanelWorld::die(float coinScore) {
  // Both values are set before the panel is activated, because it works out its payment from them
  // during the frame that follows.
  lv().coinFactor = 0;
  lv().coinScore = coinScore;
  panel->setActive(true);
  frames(1);
}

std::string PanelWorld::coins() {
  return coinText->get<sky::TextMesh>()->text;
}

std::string profileText(float coin, int32_t marker) {
  // Fields other than the coins and the marker keep their defaults, so the text forms a complete
  // record.
  PlayerData p = defaultPlayerData();
  p.coin = coin;
  p.marker = marker;
  return playerDataToJson(p);
}

}  // namespace svc
