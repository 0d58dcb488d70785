// A game-services client for tests, scriptable per call: each call takes the next scripted reply
// of its kind (or the default one) and answers after that many frames, refuses, reports no
// network, returns empty, corrupt or foreign data, or never answers at all.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/game_services.h"

namespace sky {

/// How a fake call goes wrong.
enum class FakeFault {
  None,           ///< answers as a working service would
  Refuse,         ///< the service refuses (failure flag, or status Internal)
  NoNetwork,      ///< the service cannot be reached (failure flag, or status Network)
  EmptyData,      ///< a read succeeds with no bytes
  CorruptBytes,   ///< a read succeeds with bytes that are no record
  ForeignRecord,  ///< a read succeeds with `foreignRecord`
  Never,          ///< the completion never arrives
};

/// One scripted answer.
struct FakeReply {
  FakeFault fault = FakeFault::None;
  /// Frames (pumps) until the completion arrives.
  int latency = 1;
};

/// The kinds of call a reply can be scripted for.
enum class FakeCall {
  Authenticate,
  Open,
  Read,
  Commit,
  ReportScore,
  LoadScores,
  Achievement,
  Event,
  Slot,
};

/// A scriptable in-memory game-services client.
class FakeGameServices : public GameServicesClient {
 public:
  /// The next call of kind `call` answers `reply` (replies queue up, one per call).
  void script(FakeCall call, FakeReply reply);
  /// Calls of kind `call` without a scripted reply answer `reply`.
  void setDefault(FakeCall call, FakeReply reply);

  /// Saved games by name: what the last commit stored.
  std::map<std::string, Bytes, std::less<>> savedGames;
  /// What a read answers for FakeFault::ForeignRecord (the test puts a record of another game).
  Bytes foreignRecord;
  /// What a read answers for FakeFault::CorruptBytes.
  Bytes corruptBytes = bytesOf("\xff\xfe{\"PHO\": 1397446982, \"coin\": ");
  /// Every call, in order ("open mysave20", "commit mysave20", "report score 1000", ...).
  std::vector<std::string> calls;
  /// Scores reported, in order.
  std::vector<int64_t> reportedScores;
  /// Screens shown ("leaderboards", "leaderboard ID", "achievements").
  std::vector<std::string> screens;
  /// The last configuration.
  ServicesConfig config;
  /// The player's name once signed in.
  std::string name = "Fake Player";

  /// Calls of `prefix` so far ("open", "read", ...).
  int count(std::string_view prefix) const;

  void configure(const ServicesConfig& c) override;
  void authenticate(std::function<void(bool, std::string)> done) override;
  void authenticatePlayer(std::function<void(bool, LocalPlayer)> done) override;
  bool authenticated() const override { return signedIn_; }
  std::string playerName() const override { return signedIn_ ? name : ""; }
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

 private:
  FakeReply next(FakeCall call);
  /// Posts `fn` as the reply says (never, for FakeFault::Never).
  void answer(const FakeReply& reply, std::function<void()> fn);
  static SavedGameStatus statusOf(FakeFault f);

  std::map<FakeCall, std::deque<FakeReply>> scripted_;
  std::map<FakeCall, FakeReply> defaults_;
  bool signedIn_ = false;
  uint64_t nextToken_ = 1;
  std::map<uint64_t, std::string> opened_;
  std::map<std::string, std::string, std::less<>> slots_;
  std::map<std::string, uint64_t, std::less<>> events_;
};

}  // namespace sky
