// GameManager: the persistent owner of the game services. It signs the player in before its first
// frame, keeps the sign-in state, copies the profile to the cloud saved game "mysave20" and back,
// reports the score for the lobby's start button, and shows each step on its status display.
//
// One cloud operation runs at a time and its kind (load or save) is fixed when it starts; a
// touch of a cloud button while one runs is ignored. Reach it with `GameManager::instance(world)`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "engine/platform/game_services.h"
#include "game/core/data_manager.h"
#include "game/run/score_reporter.h"
#include "game/services/client_slot.h"
#include "game/services/overlay_screens.h"

/// Name of the cloud saved game that holds the profile.
inline constexpr const char* kCloudSaveName = "mysave20";

/// The status texts of the cloud steps: a key of the text table and its English text.
enum class CloudStatus {
  SigningIn,
  SignInOk,
  SignInFailed,
  Loading,
  LoadOk,
  LoadBadData,
  LoadFailed,
  Saving,
  SaveOk,
  SaveFailed,
};
/// Key of the text table of a status.
const char* cloudStatusKey(CloudStatus s);
/// English text of a status (what the display shows without a text table).
const char* cloudStatusEnglish(CloudStatus s);

/// Persistent singleton of sign-in and cloud save.
class GameManager : public sky::Component, public ScoreReporter {
  SKY_COMPONENT(GameManager, "GameManager")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<GameManager>> routines();
  /// The registered instance, or nullptr.
  static GameManager* instance(sky::World& world) { return world.instance<GameManager>(); }

  /// Seconds of game time a status stays shown after the last step.
  static constexpr float kHideWait = 2.f;
  /// Seconds of real time after which a cloud operation without an answer is given up.
  static constexpr float kCloudTimeout = 30.f;

  /// The status text; its object is shown when a cloud load starts and hidden by Hide.
  sky::Ref<sky::TextDisplay> statusText;
  /// The cloud operation under way is a save (set when save1 starts one).
  bool saving = false;
  /// The player is signed in (false at start).
  bool signedInNow = false;
  /// The saved game opened by the last successful open.
  sky::SavedGame myGame;
  /// The bytes last sent to the cloud.
  std::vector<uint8_t> sentBytes;
  /// The game-services record (GetGold counts up; never stored).
  GameData myData;

  /// Identifiers of the game-services project; the settings of the same role override them.
  std::string leaderboardId;
  std::vector<std::string> achievementIds;
  /// Steps that unlock each achievement (1: a plain one).
  std::vector<int32_t> achievementSteps;
  std::string eventId;
  /// The app's package identifier in the store.
  std::string storePackage;

  void fields(sky::FieldVisitor& v) override;
  /// Registers itself (an older instance's object goes) and survives scene changes.
  void awake() override;
  /// Signs in.
  void start() override;
  /// Delivers the client's completions; gives up a cloud operation that has no answer in time.
  void update() override;

  /// Sign-in: "Signing In...", configure with saved games, authenticate.
  void signIn();
  /// Signs out; GP_Sign_ON = false.
  void signOut();
  /// Starts a cloud operation of the kind SAVE_ON says: opens "mysave20" and reads it. Does
  /// nothing offline, signed out, or while another operation runs.
  void startCloudOperation();
  /// Commits the profile to the opened saved game (the end of a cloud save).
  void commitCloudSave();
  /// Completion of the open.
  void onSavedGameOpened(sky::SavedGameStatus status, sky::SavedGame game);
  /// Completion of the read: the downloaded record replaces the profile (a load) or the save
  /// goes on (a save).
  void onCloudRecordRead(sky::SavedGameStatus status, const sky::Bytes& bytes);
  /// Completion of the commit.
  void onCloudSaveCommitted(sky::SavedGameStatus status, sky::SavedGame game);
  /// Reads the opened saved game.
  void readSavedGame(const sky::SavedGame& game);
  /// Commits the profile's JSON text to the saved game.
  void commitSavedGame(const sky::SavedGame& game);
  /// Waits 2 s of game time, then hides the status display.
  sky::Routine hideStatusSoon();
  /// Adds 1 to myData.gold.
  void addGold();

  /// Starts a cloud load (`save` false) or save, as the cloud buttons do; ignored while one runs.
  void startCloud(bool save);
  /// A cloud operation is under way.
  bool cloudBusy() const { return op_ != CloudOp::None; }
  /// The status shown last.
  CloudStatus status() const { return status_; }

  /// The game-services client (made from the settings at the first use).
  sky::GameServicesClient& client();
  /// Replaces the client (tests put a fake here before the first frame).
  void setClient(std::unique_ptr<sky::GameServicesClient> client);

  /// The identifiers as configured (setting, else the value set here).
  std::string leaderboard();
  std::string achievement(int i);
  std::string event();
  std::string package();

  // ScoreReporter
  bool signedIn() const override { return signedInNow; }
  void reportScore(int32_t score, std::function<void(bool)> done) override;

 private:
  enum class CloudOp { None, Load, Save };
  void showStatus(CloudStatus s, bool hideAfter);
  void beginOp(CloudOp op);
  void endOp() { op_ = CloudOp::None; }
  /// The open or the read was refused (or never answered): the failure text, then Hide.
  void refused(const char* step, sky::SavedGameStatus status);
  /// Wraps a completion so that it reaches this manager only while it still exists and the
  /// operation that asked is still the one under way.
  template <class... A>
  std::function<void(A...)> forOp(void (GameManager::*handler)(A...));

  ClientSlot<sky::GameServicesClient> client_;
  ClientSlot<OverlayScreens> screens_;
  CloudOp op_ = CloudOp::None;
  uint64_t opSerial_ = 0;
  float opAge_ = 0;
  CloudStatus status_ = CloudStatus::SigningIn;
};
