/*
 * Provides a world over a temporary data folder and a hand-built stage scene with the objects that
 * the stage-clear and game-over panels refer to. A test passes StageScene::build to loadStage as
 * part of its builder, adjusts the profile or stage context, then activates a panel and runs game
 * time. The panels start inactive, so the test decides when a result is shown. Saved records are
 * read through the world's own storage.
 */
#include "tests/support/results_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/physics/collider.h"
#include "game/run/hud_coins.h"

namespace rt {

namespace {

// Returns the component, not the object, because the panels' text fields take text meshes.
sky::TextMesh* textChild(sky::World& w, sky::GameObject* parent, const std::string& name) {
  return w.create(name, parent)->add<sky::TextMesh>();
}

}  // namespace

ResultsWorld::ResultsWorld() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "skyfold-results-XXXXXX").string();
  // mkdtemp replaces the six X characters in this buffer, creates the folder and returns the same
  // buffer, which is copied into folder_.
  folder_ = mkdtemp(tmpl.data());
  sky::WorldConfig config;
  config.dataDir = folder_;
  world_ = std::make_unique<sky::World>(config);
  world_->platform().log().setEcho(false);
  world_->create("DataManager")->add<DataManager>();
  world_->create("EP_LV_MANAGER")->add<StageContext>();
}

ResultsWorld::~ResultsWorld() {
  world_.reset();
  // With an error code, remove_all reports a file-system failure without throwing, which matters
  // inside a destructor.
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

bool ResultsWorld::hasSaveFile() const {
  return world_->platform().storage().exists("save");
}

PlayerData ResultsWorld::saved() const {
  // Stays the default record when storage has no save.
  PlayerData out = defaultPlayerData();
  if (std::optional<std::string> text = world_->platform().storage().read("save"))
    playerDataFromJson(*text, out);
  return out;
}

void ResultsWorld::loadStage(const std::string& scene, std::function<void(sky::World&)> build) {
  world_->registerScene(scene, std::move(build));
  world_->loadSceneNow(scene);
  // The stage context is derived once the scene is loaded but before its first frame, so that
  // frame already sees the values for this stage.
  lv().deriveFromScene();
  world_->tick();
}

void ResultsWorld::runGame(float seconds) {
  // NOTE: time that stands still (time scale 0) never reaches `until`: stop there.
  const double until = world_->time().time + seconds - 1e-6;
  while (world_->time().time < until && world_->timeScale() > 0) world_->tick();
}

// Objects are made before the components that refer to them are wired: the pause button and touch
// blocker exist by the time the game-over panel takes them. The names matter as much as the
// references, since code may look objects up by name.
void StageScene::build(sky::World& w) {
  playerCtrl = w.create("PLAYER_CTRL");
  playerCtrl->add<Steering>()->setEnabled(false);
  craft = w.create("PLAYER_PLANE_0(Clone)");
  CraftEnergy* pe = craft->add<CraftEnergy>();
  // Disabled, so the component serves as a holder of values that tests set and read.
  pe->setEnabled(false);
  pe->energy = pe->fullEnergy = 118.f;
  w.create("PP_NOMAL")->add<ChosenCraftRelay>();
  endVolume = w.create("EP_END");
  endVolume->add<EndVolume>();
  endVolume1 = w.create("EP_END_1");
  endVolume1->add<EndVolume>();
  camera = w.create("Main Camera");
  camera->setTag("MainCamera");
  camera->add<sky::Camera>();
  pause = w.create("POUSE");
  joystick = w.create("Joystick Background");
  noTouch = w.create("NO_TOUCH_BUTTON");
  hudCoins = w.create("COIN_TXT");
  hudCoins->add<sky::TextMesh>();
  hudCoins->add<HudCoins>();

  clear = w.create("MISSION_CLEAR");
  // Switched off before its component is added and its references are filled, so the panel is not
  // active while half wired.
  clear->setActive(false);
  StageClear* mc = clear->add<StageClear>();
  getTr = w.create("GET_TR", clear.get());
  mc->unlockShow = getTr->add<UnlockedCraftShow>();
  // The models are optional: without addUnlockTemplates beforehand, these lookups find nothing and
  // the fields keep their initial values.
  if (sky::Template* t = w.findTemplate("PP02")) mc->unlockShow->craft2Model = t;
  if (sky::Template* t = w.findTemplate("MINI_PP02")) mc->unlockShow->wingman2Model = t;
  sky::ObjRef* icons[4] = {&mc->starIcons[0], &mc->starIcons[1], &mc->starIcons[2],
                           &mc->starIcons[3]};
  // Index 0 pairs ST_CLEAR_1 with starIcons[0], and index 3 pairs ST_CLEAR_4 with starIcons[3];
  // each icon is off until something awards it.
  for (int i = 0; i < 4; ++i) {
    stars[i] = w.create("ST_CLEAR_" + std::to_string(i + 1), clear.get());
    stars[i]->setActive(false);
    *icons[i] = stars[i];
  }
  nextButton = w.create("NEXT_BUTTON", clear.get());
  mc->nextButton = nextButton;
  banner = w.create("MISSION_CLEAR_IMG", clear.get());
  banner->setActive(false);
  mc->clearBanner = banner;
  mc->coinsWonText = textChild(w, clear.get(), "COIN_PLUS_TXT");
  mc->coinsCollectedText = textChild(w, clear.get(), "COIN_COLLECTED_TXT");
  mc->stageNumberText = textChild(w, clear.get(), "NOW_Stage_NUMBER_TXT");
  mc->featuredCraftText = textChild(w, clear.get(), "PP_NUMBER_TXT");
  mc->featuredCraftShadow = textChild(w, clear.get(), "PP_NUMBER_DARK_TXT");
  mc->clearText = textChild(w, clear.get(), "M_CL_MENT");

  // The active holder lets the panel appear by its own switch alone.
  sky::GameObject* holder = w.create("DEAD_PANNEL_1");
  deadPanel = w.create("DEAD_PANNEL", holder);
  deadPanel->setActive(false);
  GameOverPanel* dp = deadPanel->add<GameOverPanel>();
  dp->coinsWonText = textChild(w, deadPanel.get(), "COIN_PLUS_TXT");
  dp->coinsCollectedText = textChild(w, deadPanel.get(), "COIN_COLLECTED_TXT");
  dp->stageNumberText = textChild(w, deadPanel.get(), "NOW_Stage_NUMBER_TXT");
  dp->secondStageNumberText = textChild(w, deadPanel.get(), "NOW_Stage_NUMBER_1_TXT");
  dp->failTitle = textChild(w, deadPanel.get(), "MISSION_FAIL_TXT");
  dp->unusedPauseButton = pause;
  dp->noTouchOverlay = noTouch;
}

// Call this before the stage is built, because build looks the templates up. Names that already
// exist are left alone, so repeated calls on one world are harmless.
void addUnlockTemplates(sky::World& w) {
  // A look and a contact volume, like a playable craft.
  for (const char* name : {"PP02", "MINI_PP02"})
    if (!w.findTemplate(name)) {
      sky::GameObject* root = w.createTemplate(name)->root();
      root->add<sky::MeshRenderer>();
      root->add<sky::BoxCollider>();
    }
}

}  // namespace rt
