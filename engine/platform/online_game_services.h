// The online back end of the game services: our own server (server/, API in docs/api.md),
// reached over HTTP (http_client.h). The device signs in with a random secret of its own, made
// once and kept in the data folder; the server answers with a session token that lives in memory
// only. Saved games carry the version they were read at, and a commit made from an older version
// is settled by the open's conflict rule. Score reports, achievement steps and event counts go
// through an outbox in the data folder (online_outbox.h) and are sent again until the server has
// them; without the server a device that signed in before plays on signed in, offline.
//
// Every answer arrives through the completion queue on the main loop, once.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/platform/game_services.h"
#include "engine/platform/http_client.h"
#include "engine/platform/online_outbox.h"

namespace sky {

class Log;
class Storage;

/// Set-up of the online back end.
struct OnlineServicesOptions {
  /// The server's address ("http://127.0.0.1:8080"); a trailing '/' is dropped.
  std::string serverUrl;
  /// The player's name as the settings give it ("" keeps the account's).
  std::string playerName;
  /// Seconds a request may take.
  int timeoutSeconds = 10;
  /// Seconds before the outbox is sent again after a failure (doubling up to five minutes).
  double retrySeconds = 5;
  /// The HTTP client (tests may put their own); none: the platform's.
  std::unique_ptr<HttpClient> http;
};

/// Files of the data folder: the device secret (never logged), the account as last seen.
inline constexpr const char* kDeviceSecretFile = "online_device.secret";
inline constexpr const char* kOnlineAccountFile = "online_account.json";

/// Game services on our server.
class OnlineGameServices : public GameServicesClient {
 public:
  OnlineGameServices(Storage& dataFolder, Log& log, OnlineServicesOptions options,
                     ServiceScreens* screens);
  ~OnlineGameServices() override;

  /// Declares an achievement and the steps that unlock it (1 for a plain one).
  void defineAchievement(std::string id, int32_t totalSteps);
  /// The player's id on the boards ("" before the first sign-in).
  std::string playerId() const { return playerId_; }
  /// The server answered the last request (false while it cannot be reached).
  bool online() const { return online_; }
  /// What waits to be sent.
  const Outbox& outbox() const { return outbox_; }
  const std::string& serverUrl() const { return url_; }

  /// Asks for a code that attaches another device to this account (valid ten minutes).
  void requestLinkCode(std::function<void(bool ok, std::string code)> done);
  /// Attaches this device to the account of a code made on another device, and signs in there.
  void linkDevice(std::string code, std::function<void(bool ok, std::string error)> done);

  void configure(const ServicesConfig& config) override;
  void authenticate(std::function<void(bool, std::string)> done) override;
  void authenticatePlayer(std::function<void(bool, LocalPlayer)> done) override;
  bool authenticated() const override { return signedIn_; }
  std::string playerName() const override { return signedIn_ ? name_ : ""; }
  std::string keptAt() const override { return url_; }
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

  bool checksRuns() const override { return true; }
  void submitRun(StageRunReport run) override;
  RunCheck lastRunCheck() const override { return lastRun_; }
  void refreshRunCheck(std::function<void(RunCheck)> done) override;
  void loadStageBoard(std::string_view scene, bool hard, std::string_view kind,
                      std::function<void(bool, std::vector<LeaderboardScore>)> done) override;
  void fetchRunRecording(std::string_view runId,
                         std::function<void(bool, std::string)> done) override;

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

 protected:
  /// Sends the outbox again when its retry is due.
  void poll() override;

 private:
  using Json = nlohmann::json;
  /// An answer: the response and its body as JSON (null when it is none).
  using Answer = std::function<void(const HttpResponse&, const Json&)>;
  struct Opened {
    std::string name;
    int64_t version = 0;
    Bytes bytes;
    ConflictRule rule = ConflictRule::LastKnownGood;
  };

  /// Sends a request; with `authed`, signs in first when there is no session and once more when
  /// the session has expired. `done` runs on the main loop.
  void request(std::string method, std::string path, Json body, bool authed, Answer done,
               bool retried = false);
  /// Signs in with the device secret (and a link code); `done(ok, why, reached)`.
  void signIn(std::optional<std::string> linkCode,
              std::function<void(bool, std::string, bool)> done);
  /// The device secret, made and stored at the first use ("" when it cannot be stored).
  std::string deviceSecret();
  /// Signed in, else logs why `what` is refused.
  bool usable(const char* what) const;
  void debug(const std::string& line) const;
  /// Why a request failed, for the log.
  static std::string failureOf(const HttpResponse& r, const Json& body);
  int32_t stepsOf(std::string_view id) const;

  /// Puts an entry in the outbox and sends it; `done(delivered)` after its first attempt.
  void enqueue(OutboxEntry entry, std::function<void(bool)> done);
  void flushOutbox();
  void sendNext();
  void retryLater();

  /// The outbox file that holds a run's request body.
  static std::string runBodyFile(const std::string& id);
  /// Takes the answer to a run's POST into `lastRun_`.
  void tookRunAnswer(const OutboxEntry& e, const HttpResponse& r, const Json& a);

  void commitFrom(uint64_t token, int64_t baseVersion, Bytes bytes,
                  std::function<void(SavedGameStatus, SavedGame)> done, bool settled);
  std::string gamePath(const std::string& name) const;

  Storage& storage_;
  Log& log_;
  OnlineServicesOptions options_;
  ServiceScreens* screens_ = nullptr;
  std::string url_;
  std::unique_ptr<HttpClient> http_;
  Outbox outbox_;
  ServicesConfig config_;

  bool signedIn_ = false;
  bool online_ = false;
  std::string token_;
  std::string playerId_;
  std::string name_;
  std::string secret_;
  // Calls waiting for a sign-in under way (a request without a session).
  std::vector<std::function<void(bool)>> waitingForSession_;
  bool signingIn_ = false;

  uint64_t nextToken_ = 1;
  std::map<uint64_t, Opened> opened_;
  std::map<std::string, int32_t, std::less<>> achievementSteps_;
  std::string lastBoard_;
  RunCheck lastRun_;
  std::string lastRunEntry_;  // the outbox id of the last run sent

  bool flushing_ = false;
  std::map<std::string, std::function<void(bool)>> waiters_;  // outbox id -> first attempt
  double retryDelay_ = 0;
  std::chrono::steady_clock::time_point nextRetry_{};
};

}  // namespace sky
