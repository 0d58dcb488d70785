// The local back end of the game services, which works for real on a desktop: the player signs
// in as the local player, saved games are files in a cloud folder (cloud_folder.h), leaderboards,
// achievements and events live in a local store in the data folder (local_store.h), and the
// platform's screens are drawn by the game (ServiceScreens). Every answer comes one frame later.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/cloud_folder.h"
#include "engine/platform/game_services.h"
#include "engine/platform/local_store.h"

namespace sky {

class Log;
class Storage;

/// Set-up of the local back end.
struct LocalServicesOptions {
  /// Off: sign-in fails and every call is refused (the setting that switches the services off).
  bool enabled = true;
  /// The local player's name.
  std::string playerName = "Player";
  /// Folder of the saved games.
  std::string cloudFolder;
  /// Milliseconds since 1970 (UTC); the system clock when empty.
  std::function<int64_t()> clock;
};

/// The account name of the user running the game ("" when none is known).
std::string localAccountName();
/// Milliseconds since 1970 (UTC) by the system clock.
int64_t systemClockMs();

/// Game services on this machine.
class LocalGameServices : public GameServicesClient {
 public:
  /// The store lives in `dataFolder`; `screens` (may be null) draws the leaderboard and
  /// achievement screens.
  LocalGameServices(Storage& dataFolder, Log& log, LocalServicesOptions options,
                    ServiceScreens* screens);

  /// Declares an achievement and the steps that unlock it (1 for a plain one). Undeclared ones
  /// unlock with one step.
  void defineAchievement(std::string id, int32_t totalSteps);
  /// The player's id on the leaderboards ("local:" and the name).
  std::string playerId() const;

  void configure(const ServicesConfig& config) override;
  void authenticate(std::function<void(bool, std::string)> done) override;
  void authenticatePlayer(std::function<void(bool, LocalPlayer)> done) override;
  bool authenticated() const override { return signedIn_; }
  std::string playerName() const override;
  void signOut() override;

  void openSavedGame(std::string_view name, DataSource source, ConflictRule rule,
                     std::function<void(SavedGameStatus, SavedGame)> done) override;
  void readSavedGame(const SavedGame& game,
                     std::function<void(SavedGameStatus, Bytes)> done) override;
  void commitSavedGame(const SavedGame& game, const SavedGameUpdate& update, Bytes bytes,
                       std::function<void(SavedGameStatus, SavedGame)> done) override;

  void reportScore(std::string_view board, int64_t score, std::function<void(bool)> done) override;
  void showLeaderboards() override;
  void showLeaderboard(std::string_view board) override;
  void loadScores(std::string_view board,
                  std::function<void(std::vector<LeaderboardScore>)> done) override;
  void loadScorePage(std::string_view board, int rows, ScoreStart start, TimeSpan span,
                     std::function<void(bool, std::vector<LeaderboardScore>)> done) override;

  void showAchievements() override;
  void unlockAchievement(std::string_view id, std::function<void(bool)> done) override;
  void incrementAchievement(std::string_view id, int32_t steps,
                            std::function<void(bool)> done) override;

  void incrementEvent(std::string_view id, uint32_t amount) override;
  void loadEvent(std::string_view id, std::function<void(bool, ServiceEvent)> done) override;
  void loadAllEvents(std::function<void(bool, std::vector<ServiceEvent>)> done) override;

  void writeSlot(std::string_view name, std::string_view text,
                 std::function<void(bool)> done) override;
  void readSlot(std::string_view name, std::function<void(bool, std::string)> done) override;
  void deleteSlot(std::string_view name, std::function<void(bool)> done) override;

  /// The folder of the saved games.
  const CloudFolder& cloud() const { return cloud_; }

 private:
  int64_t now() const;
  /// Signed in and switched on; otherwise logs why `what` is refused (with the debug log on).
  bool usable(const char* what) const;
  void debug(const std::string& line) const;
  int32_t stepsOf(std::string_view id) const;
  /// The leaderboard screen's board: `board`, else the last one reported to, else the first one
  /// the store holds.
  std::string shownBoard(std::string_view board);

  Log& log_;
  LocalServicesOptions options_;
  ServiceScreens* screens_ = nullptr;
  CloudFolder cloud_;
  LocalStore store_;
  ServicesConfig config_;
  bool signedIn_ = false;
  uint64_t nextToken_ = 1;
  std::map<uint64_t, std::string> opened_;  // token -> saved-game name
  std::map<std::string, int32_t, std::less<>> achievementSteps_;
  std::string lastBoard_;
};

}  // namespace sky
