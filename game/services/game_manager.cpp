#include "game/services/game_manager.h"

#include "engine/core/world.h"
#include "game/core/player_data.h"
#include "game/services/service_settings.h"
#include "game/shared/instance_takeover.h"

namespace {

struct StatusText {
  const char* key;
  const char* english;
};

// In CloudStatus order.
constexpr StatusText kStatusTexts[] = {
    {"services.status.signing_in", "Signing In..."},
    {"services.status.sign_in_ok", "Sign In Successful. :)"},
    {"services.status.sign_in_failed", "Sign In Failed. :("},
    {"services.status.loading", "Loading..."},
    {"services.status.load_ok", "Loading Successful"},
    {"services.status.load_bad_data", "Failed To Load Data. Using Default"},
    {"services.status.load_failed", "Loading Failed."},
    {"services.status.saving", "Saving..."},
    {"services.status.save_ok", "Save Successful."},
    {"services.status.save_failed", "Save Failed."},
};

/// What the downloaded bytes hold.
enum class Download { NoProfile, Profile, NotAProfile };

/// Decodes the downloaded text into `out` the way the save file is read. Empty text is no
/// profile at all; a record of another game (another marker) is not a profile.
Download decodeDownload(const std::string& text, PlayerData& out, std::string& why,
                        std::vector<std::string>& warnings) {
  if (text.empty()) return Download::NoProfile;
  PlayerData record = defaultPlayerData();
  if (!playerDataFromJson(text, record, &why, &warnings)) return Download::NotAProfile;
  if (record.marker != kProfileMarker) {
    why = "a record of another game (marker " + std::to_string(record.marker) + ")";
    return Download::NotAProfile;
  }
  out = std::move(record);
  return Download::Profile;
}

}  // namespace

const char* cloudStatusKey(CloudStatus s) {
  return kStatusTexts[static_cast<int>(s)].key;
}
const char* cloudStatusEnglish(CloudStatus s) {
  return kStatusTexts[static_cast<int>(s)].english;
}

void GameManager::fields(sky::FieldVisitor& v) {
  v.field("Status_Display", statusText);
  v.field("SAVE_ON", saving);
  v.field("GP_Sign_ON", signedInNow);
  v.field("leaderboardId", leaderboardId);
  v.field("achievementIds", achievementIds);
  v.field("achievementSteps", achievementSteps, sky::FieldRange{1, 1000000});
  v.field("eventId", eventId);
  v.field("storePackage", storePackage);
}

void GameManager::awake() {
  takeOverInstance(world(), *this);
  // The status display travels with the manager's own object.
  world().keepAcrossScenes(object().root());
  // The game services are the device's and the server's: a recorded run replays without them
  // (the simulator, the viewer, the server's verifier), so they stay out of the state hash.
  object().root()->setPresentationOnly(true);
}

void GameManager::start() {
  signIn();
}

void GameManager::update() {
  if (client_) client_.get()->pump();
  if (op_ == CloudOp::None) return;
  opAge_ += world().time().unscaledDeltaTime;
  if (opAge_ > kCloudTimeout) {
    world().log("cloud: no answer from the game services in " +
                std::to_string(static_cast<int>(kCloudTimeout)) + " s; the operation is given up");
    refused("the operation", sky::SavedGameStatus::Timeout);
  }
}

sky::GameServicesClient& GameManager::client() {
  if (!client_) {
    screens_.reset(std::make_unique<OverlayScreens>(world()));
    std::vector<AchievementDefinition> defs;
    for (size_t i = 0; i < achievementIds.size(); ++i)
      defs.push_back({achievement(static_cast<int>(i)),
                      i < achievementSteps.size() ? achievementSteps[i] : 1});
    client_.reset(makeGameServicesClient(world(), screens_.get(), defs));
  }
  return *client_.get();
}

void GameManager::setClient(std::unique_ptr<sky::GameServicesClient> client) {
  client_.reset(std::move(client));
}

std::string GameManager::leaderboard() {
  return serviceSetting(world(), kSettingLeaderboard, leaderboardId);
}

std::string GameManager::achievement(int i) {
  static constexpr const char* kKeys[] = {kSettingAchievement1, kSettingAchievement2,
                                          kSettingAchievement3};
  const std::string scene =
      i >= 0 && static_cast<size_t>(i) < achievementIds.size() ? achievementIds[i] : "";
  return i >= 0 && i < 3 ? serviceSetting(world(), kKeys[i], scene) : scene;
}

std::string GameManager::event() {
  return serviceSetting(world(), kSettingEvent, eventId);
}

std::string GameManager::package() {
  return serviceSetting(world(), kSettingStorePackage, storePackage);
}

template <class... A>
std::function<void(A...)> GameManager::forOp(void (GameManager::*handler)(A...)) {
  sky::Ref<GameManager> self(this);
  const uint64_t serial = opSerial_;
  return [self, serial, handler](A... args) {
    GameManager* gm = self.get();
    // A late answer of an operation that was given up (or of a manager that is gone) is dropped.
    if (!gm || gm->op_ == CloudOp::None || gm->opSerial_ != serial) return;
    (gm->*handler)(std::forward<A>(args)...);
  };
}

void GameManager::showStatus(CloudStatus s, bool hideAfter) {
  status_ = s;
  // Only the last step's Hide counts: an earlier one must not hide a later text.
  stopRoutine(&GameManager::hideStatusSoon);
  if (sky::TextDisplay* d = statusText.get()) {
    d->textKey = cloudStatusKey(s);
    d->text = cloudStatusEnglish(s);
  }
  if (hideAfter) startRoutine(&GameManager::hideStatusSoon);
}

sky::Routine GameManager::hideStatusSoon() {
  co_await sky::wait(kHideWait);
  if (sky::TextDisplay* d = statusText.get()) d->object().setActive(false);
}

void GameManager::addGold() {
  ++myData.gold;
}

// --- Sign-in ---

void GameManager::signIn() {
  showStatus(CloudStatus::SigningIn, false);
  client().configure(sky::ServicesConfig{true, false});
  sky::Ref<GameManager> self(this);
  client().authenticate([self](bool ok, std::string error) {
    GameManager* gm = self.get();
    if (!gm) return;
    if (ok) {
      gm->signedInNow = true;
      gm->showStatus(CloudStatus::SignInOk, false);
    } else {
      gm->world().log("services: sign-in failed (" + error + ")");
      gm->showStatus(CloudStatus::SignInFailed, true);
    }
  });
}

void GameManager::signOut() {
  client().signOut();
  signedInNow = false;
}

// --- Cloud load and save ---

void GameManager::startCloud(bool save) {
  if (cloudBusy()) return;
  saving = save;
  startCloudOperation();
}

void GameManager::beginOp(CloudOp op) {
  op_ = op;
  ++opSerial_;
  opAge_ = 0;
}

void GameManager::startCloudOperation() {
  if (cloudBusy()) return;
  if (!world().platform().network().reachable() || !signedInNow) return;
  if (!DataManager::instance(world())) {
    world().log("cloud: no profile to copy");
    return;
  }
  beginOp(saving ? CloudOp::Save : CloudOp::Load);
  if (sky::TextDisplay* d = statusText.get()) d->object().setActive(true);
  showStatus(CloudStatus::Loading, false);
  client().openSavedGame(kCloudSaveName, sky::DataSource::CacheOrNetwork,
                         sky::ConflictRule::LastKnownGood, forOp(&GameManager::onSavedGameOpened));
}

void GameManager::refused(const char* step, sky::SavedGameStatus status) {
  world().log(std::string("cloud: ") + step + " of \"" + kCloudSaveName + "\" failed (" +
              sky::statusName(status) + ")");
  showStatus(op_ == CloudOp::Save ? CloudStatus::SaveFailed : CloudStatus::LoadFailed, true);
  endOp();
}

void GameManager::onSavedGameOpened(sky::SavedGameStatus status, sky::SavedGame game) {
  if (status != sky::SavedGameStatus::Success) {
    refused("opening", status);
    return;
  }
  myGame = std::move(game);
  readSavedGame(myGame);
}

void GameManager::readSavedGame(const sky::SavedGame& game) {
  client().readSavedGame(game, forOp(&GameManager::onCloudRecordRead));
}

void GameManager::onCloudRecordRead(sky::SavedGameStatus status, const sky::Bytes& bytes) {
  if (status != sky::SavedGameStatus::Success) {
    refused("reading", status);
    return;
  }
  DataManager* dm = DataManager::instance(world());
  if (!dm) {
    world().log("cloud: the profile is gone; nothing loaded");
    showStatus(CloudStatus::LoadBadData, true);
    endOp();
    return;
  }
  const bool wasSaving = op_ == CloudOp::Save;
  dm->backup = playerDataToJson(dm->nowPlayer);
  dm->data = sky::textOf(bytes);
  // NOTE: decoded into a record of its own: the profile in memory is only replaced by a record
  // that is wholly this game's, so it never becomes "no profile" or another game's record.
  PlayerData downloaded;
  std::string why;
  std::vector<std::string> warnings;
  const Download d = decodeDownload(dm->data, downloaded, why, warnings);
  for (const std::string& w : warnings) world().log("cloud: " + w);
  if (wasSaving && d == Download::NotAProfile) {
    // Another game's record must not block the player's own save for ever: it is replaced, and
    // the cloud store keeps the copy it replaces.
    world().log(std::string("cloud: \"") + kCloudSaveName + "\" holds no profile of this game (" +
                why + "); the player's profile replaces it");
  } else if (d == Download::NotAProfile || (d == Download::NoProfile && !wasSaving)) {
    world().log(std::string("cloud: \"") + kCloudSaveName + "\" holds " +
                (d == Download::NoProfile ? std::string("no profile")
                                          : "no profile of this game (" + why + ")") +
                "; the profile is unchanged");
    showStatus(CloudStatus::LoadBadData, true);
    endOp();
    return;
  }
  if (wasSaving) {
    // A cloud save sends the profile the player has, saved or not (reading first proved the
    // service works).
    showStatus(CloudStatus::LoadOk, true);
    commitCloudSave();
    return;
  }
  // Success is said only once the loaded profile is on disk; otherwise the player keeps the
  // profile of before, which is the one on disk.
  PlayerData before = std::move(dm->nowPlayer);
  dm->nowPlayer = std::move(downloaded);
  if (!dm->saveProfileNow()) {
    dm->nowPlayer = std::move(before);
    world().log("cloud: the loaded profile could not be written (" + dm->saveFailure() +
                "); the profile is unchanged");
    showStatus(CloudStatus::LoadFailed, true);
    endOp();
    return;
  }
  showStatus(CloudStatus::LoadOk, true);
  endOp();
  world().loadScene("LOBBY");
}

void GameManager::commitCloudSave() {
  if (!world().platform().network().reachable() || !signedInNow) {
    if (op_ == CloudOp::Save) endOp();
    return;
  }
  if (op_ == CloudOp::Load) return;
  if (op_ == CloudOp::None) beginOp(CloudOp::Save);
  showStatus(CloudStatus::Saving, false);
  commitSavedGame(myGame);
}

void GameManager::commitSavedGame(const sky::SavedGame& game) {
  DataManager* dm = DataManager::instance(world());
  if (!dm) {
    endOp();
    return;
  }
  dm->data = playerDataToJson(dm->nowPlayer);
  sentBytes = sky::bytesOf(dm->data);
  client().commitSavedGame(game, sky::SavedGameUpdate{}, sentBytes,
                           forOp(&GameManager::onCloudSaveCommitted));
}

void GameManager::onCloudSaveCommitted(sky::SavedGameStatus status, sky::SavedGame game) {
  if (status == sky::SavedGameStatus::Success) {
    myGame = std::move(game);
    showStatus(CloudStatus::SaveOk, true);
  } else {
    world().log(std::string("cloud: commit of \"") + kCloudSaveName + "\" failed (" +
                sky::statusName(status) + ")");
    showStatus(CloudStatus::SaveFailed, true);
  }
  endOp();
}

// --- Leaderboard ---

void GameManager::reportScore(int32_t score, std::function<void(bool)> done) {
  client().reportScore(leaderboard(), score, std::move(done));
}

std::span<const sky::NamedRoutine<GameManager>> GameManager::routines() {
  static const sky::NamedRoutine<GameManager> kList[] = {{"Hide", &GameManager::hideStatusSoon}};
  return kList;
}
