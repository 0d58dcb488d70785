// Stage runs sent with their recordings: the queue the verifiers work, what they found, and the
// boards of each stage and mode built from verified runs only.
#pragma once

#include <cstdint>
#include <optional>
#include <pqxx/pqxx>
#include <string>
#include <vector>

namespace skyserver {

/// What the game says a run did.
struct RunClaim {
  std::string outcome;  // "cleared" or "died"
  int64_t coins = 0;    // coins the run paid to the profile
  int32_t stars = 0;    // stars it added to the profile
  uint64_t stateHash = 0;
};

/// A run as sent.
struct SubmittedRun {
  std::string reportId, scene, contentHash;
  bool hard = false;
  /// The compressed recording.
  std::string recording;
  RunClaim claim;
};

/// Stores a run as pending; its id, and whether it is new (false: the account already sent one
/// with this report id, whose id is returned).
std::pair<int64_t, bool> submitRun(pqxx::work& w, int64_t accountId, const SubmittedRun& run);

struct RunStatus {
  int64_t id = 0;
  int64_t accountId = 0;
  std::string scene;
  bool hard = false;
  std::string status;  // pending, verified, refused
  std::string reason;
  std::optional<int64_t> clearMs, coins, stars;
};
std::optional<RunStatus> runStatus(pqxx::work& w, int64_t runId);
/// The compressed recording of a verified run (nothing for another status or no such run).
std::optional<std::string> verifiedRecording(pqxx::work& w, int64_t runId, std::string& scene,
                                             bool& hard);

/// A pending run taken by a verifier: its row stays locked (FOR UPDATE) until the transaction
/// ends, and other verifiers skip it (SKIP LOCKED).
struct PendingRun {
  int64_t id = 0;
  int64_t accountId = 0;
  SubmittedRun run;
};
/// The oldest pending run flown with content `contentHash` that no other verifier holds.
std::optional<PendingRun> takePendingRun(pqxx::work& w, const std::string& contentHash);

/// What a verifier saw of a run.
struct RunVerdict {
  bool accepted = false;
  std::string reason;  // why it was refused
  /// Game time from the start to the clear (only for a cleared run), coins paid, stars added, and
  /// what the run added to the profile's total score.
  std::optional<int64_t> clearMs;
  int64_t coins = 0;
  int32_t stars = 0;
  int64_t totalScore = 0;
};
/// Counts an attempt by `worker` to re-fly run `runId` in a transaction of its own on `conn` (not
/// the one that holds the run); how many attempts came before this one.
int countRunAttempt(pqxx::connection& conn, int64_t runId, const std::string& worker);
/// Records the verdict of a taken run; an accepted one updates its stage's boards, the player's
/// verified total and the total-score board `totalBoard`.
void finishRun(pqxx::work& w, const PendingRun& run, const RunVerdict& verdict,
               const std::string& worker, const std::string& totalBoard, int64_t nowMs);

enum class StageBoard { FastestClear, MostCoins };
struct StageRow {
  int64_t rank = 0;
  int64_t value = 0;
  std::string playerId, playerName;
  int64_t dateMs = 0;
  int64_t runId = 0;
};
/// The first `rows` rows of a stage's board (best first; the earlier of equal values first).
std::vector<StageRow> stageTop(pqxx::work& w, const std::string& scene, bool hard, StageBoard kind,
                               int rows);
std::optional<StageRow> stageRowOf(pqxx::work& w, const std::string& scene, bool hard,
                                   StageBoard kind, int64_t accountId);

}  // namespace skyserver
