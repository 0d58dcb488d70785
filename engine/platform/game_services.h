// What the game needs of a game-services client: sign-in, saved games, leaderboards,
// achievements, events and the simple cloud slot. Back ends: the local one that works on this
// machine (local_game_services.h), the online one that talks to our server
// (online_game_services.h) and the scriptable fake of the tests (fake_game_services.h).
//
// Every completion is delivered on the main loop, once, by `pump()`, which the client's owner
// calls once per frame; no completion ever runs inside the call that asked for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/completion_queue.h"

namespace sky {

/// Bytes of a saved game.
using Bytes = std::vector<uint8_t>;

/// The text as bytes (UTF-8 stays as it is).
Bytes bytesOf(std::string_view text);
/// The bytes as text.
std::string textOf(const Bytes& bytes);

/// How the client is set up before use.
struct ServicesConfig {
  /// Saved games are used (the game's own configuration; the sign-in test display leaves it off).
  bool savedGames = true;
  /// The client writes its own debug lines to the log.
  bool debugLog = false;
};

/// Outcome of a saved-game call.
enum class SavedGameStatus {
  Success,
  Timeout,         ///< no answer in time
  Network,         ///< the service cannot be reached
  Authentication,  ///< not signed in
  BadInput,        ///< a handle that no open gave out, or a bad name
  Internal,        ///< the service refused for a reason of its own
};
/// Name of a status for log lines.
const char* statusName(SavedGameStatus s);

/// Where an open takes the saved game from.
enum class DataSource { CacheOrNetwork, NetworkOnly };
/// Which version an open keeps when copies disagree.
enum class ConflictRule { LastKnownGood, LongestPlaytime, MostRecentlySaved };

/// A saved game opened by `openSavedGame`: the handle that read and commit take.
struct SavedGame {
  std::string name;
  /// The open that gave the handle out (0: none).
  uint64_t token = 0;
  explicit operator bool() const { return token != 0; }
};

/// Changes to a saved game's descriptive details (description, play time, cover picture). The
/// game always commits an empty update: nothing changes.
struct SavedGameUpdate {};

/// One row of a leaderboard.
struct LeaderboardScore {
  int64_t rank = 0;
  int64_t value = 0;
  std::string playerId;
  std::string playerName;
  /// When the score was reported: milliseconds since 1970 (UTC).
  int64_t date = 0;
  /// The verified run behind a stage board's row, to watch ("" for other boards).
  std::string runId;
};
/// A stage run for the server to re-fly and count (the online back end only).
struct StageRunReport {
  std::string scene;
  bool hard = false;
  /// The content's fingerprint (`sky::content::contentHash`).
  std::string contentHash;
  /// The recording's JSON text, its starting profile included.
  std::string recording;
  /// "cleared" or "died"; the coins the run paid and the stars it added; the recording's final
  /// state hash.
  std::string outcome;
  int64_t coins = 0;
  int32_t stars = 0;
  uint64_t stateHash = 0;
};

/// Where the last stage run sent stands.
struct RunCheck {
  enum class State { None, Waiting, Checking, Counted, Refused, UpdateNeeded };
  State state = State::None;
  std::string scene;
  bool hard = false;
  /// The server's run id once it has the run.
  std::string runId;
  /// Why it was refused (the server's words).
  std::string reason;
};

/// Where a page of a leaderboard starts.
enum class ScoreStart { TopScores, PlayerCentered };
/// Which scores a page counts.
enum class TimeSpan { Daily, Weekly, AllTime };

/// An achievement and the local player's progress on it.
struct AchievementState {
  std::string id;
  bool unlocked = false;
  int32_t steps = 0;
  /// Steps that unlock it (1: unlocked at once).
  int32_t totalSteps = 1;
  /// When it was unlocked, milliseconds since 1970 (0: not yet).
  int64_t date = 0;
};

/// An event and how often it happened.
struct ServiceEvent {
  std::string id;
  std::string name;
  uint64_t count = 0;
};

/// The signed-in player as the sign-in variant that returns the local player reports it.
struct LocalPlayer {
  std::string name;
  std::string id;
  std::string state;
  bool underage = false;
};

/// The game-services client.
class GameServicesClient {
 public:
  virtual ~GameServicesClient() = default;

  // Sign-in.
  /// Configures and activates the client; later calls go to this configuration.
  virtual void configure(const ServicesConfig& config) = 0;
  /// Authenticates the local player; `done` gets the success flag and, on failure, why.
  virtual void authenticate(std::function<void(bool ok, std::string error)> done) = 0;
  /// The variant that returns the local player.
  virtual void authenticatePlayer(std::function<void(bool ok, LocalPlayer player)> done) = 0;
  /// The local player is authenticated.
  virtual bool authenticated() const = 0;
  /// The local player's name ("" while signed out).
  virtual std::string playerName() const = 0;
  /// Afterwards the player counts as signed out.
  virtual void signOut() = 0;
  /// Where the player's copies are kept when it is not this device (the server's address); ""
  /// for a client that keeps them on the device.
  virtual std::string keptAt() const { return {}; }

  // Saved games.
  /// Opens the saved game `name` (a new one when none exists).
  virtual void openSavedGame(std::string_view name, DataSource source, ConflictRule rule,
                             std::function<void(SavedGameStatus, SavedGame)> done) = 0;
  /// Reads an opened saved game: the bytes the last commit stored (empty for a new one).
  virtual void readSavedGame(const SavedGame& game,
                             std::function<void(SavedGameStatus, Bytes)> done) = 0;
  /// Stores `bytes` as the saved game's content.
  virtual void commitSavedGame(const SavedGame& game, const SavedGameUpdate& update, Bytes bytes,
                               std::function<void(SavedGameStatus, SavedGame)> done) = 0;

  // Leaderboards.
  /// Reports `score` to the leaderboard `board`; `done` gets the success flag.
  virtual void reportScore(std::string_view board, int64_t score,
                           std::function<void(bool ok)> done) = 0;
  /// Shows the screen of all leaderboards.
  virtual void showLeaderboards() = 0;
  /// Shows the screen of one leaderboard.
  virtual void showLeaderboard(std::string_view board) = 0;
  /// Loads every score of a leaderboard (all time, best first).
  virtual void loadScores(std::string_view board,
                          std::function<void(std::vector<LeaderboardScore>)> done) = 0;
  /// Loads `rows` scores of a leaderboard from `start` over `span`.
  virtual void loadScorePage(std::string_view board, int rows, ScoreStart start, TimeSpan span,
                             std::function<void(bool ok, std::vector<LeaderboardScore>)> done) = 0;

  /// Whether stage runs are sent to be checked (`submitRun` does something).
  virtual bool checksRuns() const { return false; }
  /// Sends a stage run to be re-flown and counted (through the outbox: later when offline).
  virtual void submitRun(StageRunReport run) { (void)run; }
  /// The last run sent and its verdict as last heard; `refresh` asks the server again.
  virtual RunCheck lastRunCheck() const { return {}; }
  virtual void refreshRunCheck(std::function<void(RunCheck)> done) {
    queue_.post([this, done = std::move(done)] {
      if (done) done(lastRunCheck());
    });
  }
  /// Loads a stage board (`kind` "time": fastest clears; "coins": most coins).
  virtual void loadStageBoard(std::string_view scene, bool hard, std::string_view kind,
                              std::function<void(bool ok, std::vector<LeaderboardScore>)> done) {
    (void)scene;
    (void)hard;
    (void)kind;
    queue_.post([done = std::move(done)] { done(false, {}); });
  }
  /// Downloads the recording of the verified run `runId` (a stage board row's); `done` gets its
  /// JSON text (engine/core/recording.h), or false when it cannot be had.
  virtual void fetchRunRecording(std::string_view runId,
                                 std::function<void(bool ok, std::string recording)> done) {
    (void)runId;
    queue_.post([done = std::move(done)] { done(false, {}); });
  }

  // Achievements.
  /// Shows the achievements screen.
  virtual void showAchievements() = 0;
  virtual void unlockAchievement(std::string_view id, std::function<void(bool ok)> done) = 0;
  virtual void incrementAchievement(std::string_view id, int32_t steps,
                                    std::function<void(bool ok)> done) = 0;

  // Events.
  virtual void incrementEvent(std::string_view id, uint32_t amount) = 0;
  virtual void loadEvent(std::string_view id,
                         std::function<void(bool ok, ServiceEvent event)> done) = 0;
  virtual void loadAllEvents(std::function<void(bool ok, std::vector<ServiceEvent>)> done) = 0;

  // The simple cloud slot.
  virtual void writeSlot(std::string_view name, std::string_view text,
                         std::function<void(bool ok)> done) = 0;
  virtual void readSlot(std::string_view name,
                        std::function<void(bool ok, std::string text)> done) = 0;
  virtual void deleteSlot(std::string_view name, std::function<void(bool ok)> done) = 0;

  /// Delivers the completions that are due; the owner calls it once per frame.
  void pump() {
    poll();
    queue_.pump();
  }
  /// Completions not delivered yet.
  size_t pendingCompletions() const { return queue_.pending(); }

 protected:
  /// Work of the back end's own once per frame, before the completions (the online back end's
  /// outbox retries).
  virtual void poll() {}
  CompletionQueue queue_;
};

/// The screens of the local back ends (the platform's own screens on a phone), which the game
/// draws as overlays of its own.
class ServiceScreens {
 public:
  virtual ~ServiceScreens() = default;
  /// Shows a leaderboard's rows (ranked, best first), marking the row of `playerId`.
  virtual void showScores(std::string_view board, const std::vector<LeaderboardScore>& rows,
                          std::string_view playerId) = 0;
  /// Shows the achievements and the player's progress.
  virtual void showAchievements(const std::vector<AchievementState>& achievements) = 0;
  /// The screen that was asked for cannot be shown: the service cannot be reached.
  virtual void showOffline(bool achievements) { (void)achievements; }
};

}  // namespace sky
