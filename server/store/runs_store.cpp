/*
 * Carries a run from its submission to the boards. submitRun stores it, takePendingRun locks one
 * for a verifier, and finishRun, called in that same transaction, writes the verdict and, for an
 * accepted run, the stage bests, the account's running total and the total-score board. The status
 * column steers this: only pending runs are taken, and only verified ones give out their
 * recording. Claimed values are stored and handed to the verifier, but the boards are fed from the
 * verdict. Stage ranks are not stored; they are counted from stage_bests at each read.
 */
#include "server/store/runs_store.h"

#include "server/store/accounts_store.h"
#include "server/store/boards_store.h"

namespace skyserver {

namespace {
const char* kindName(StageBoard k) {
  return k == StageBoard::FastestClear ? "time" : "coins";
}
// Lower is better for a clear time, higher for coins.
const char* betterOp(StageBoard k) {
  return k == StageBoard::FastestClear ? "<" : ">";
}
const char* order(StageBoard k) {
  return k == StageBoard::FastestClear ? "ASC" : "DESC";
}

// Keeps the account's best of one stage board.
void keepBest(pqxx::work& w, const PendingRun& run, StageBoard kind, int64_t value, int64_t nowMs) {
  // The closing WHERE lets a stored row change only for a strictly better value: a clear in 61000
  // replaces 62000, but a second 61000 changes nothing. The earlier run and its date stay, which
  // the tie order by reached_at depends on.
  w.exec_params(std::string("INSERT INTO stage_bests AS s (scene, hard, kind, account_id, value, "
                            "run_id, reached_at) VALUES ($1, $2, $3, $4, $5, $6, "
                            "to_timestamp($7 / 1000.0)) ON CONFLICT (scene, hard, kind, "
                            "account_id) DO UPDATE SET value = EXCLUDED.value, run_id = "
                            "EXCLUDED.run_id, reached_at = EXCLUDED.reached_at WHERE "
                            "EXCLUDED.value ") +
                    betterOp(kind) + " s.value",
                run.run.scene, run.run.hard, kindName(kind), run.accountId, value, run.id, nowMs);
}

// Reads by position, so the SELECT list of stageRowQuery and the members of StageRow must keep
// this order.
StageRow stageRowFrom(const pqxx::row& r) {
  return {r[0].as<int64_t>(),     r[1].as<int64_t>(), r[2].as<std::string>(),
          r[3].as<std::string>(), r[4].as<int64_t>(), r[5].as<int64_t>()};
}

// `where` and `tail` become part of the SQL text, so callers pass literals and bind values as
// parameters; $1 to $3 are taken, $4 is the caller's. Equal values share a rank: coins of 90, 80,
// 80 and 70 rank 1, 2, 2 and 4.
std::string stageRowQuery(StageBoard kind, const char* where, const char* tail) {
  // The rank: 1 + the players whose best is better.
  return std::string("SELECT 1 + (SELECT count(*) FROM stage_bests o WHERE o.scene = s.scene AND "
                     "o.hard = s.hard AND o.kind = s.kind AND o.value ") +
         betterOp(kind) + " s.value), s.value, a.public_id, a.name, " SKY_MS("s.reached_at") ", "
         "s.run_id FROM stage_bests s JOIN accounts a ON a.id = s.account_id WHERE s.scene = $1 "
         "AND s.hard = $2 AND s.kind = $3 " + where + " ORDER BY s.value " + order(kind) +
         ", s.reached_at, s.account_id " + tail;
}
}  // namespace

std::pair<int64_t, bool> submitRun(pqxx::work& w, int64_t accountId, const SubmittedRun& run) {
  // The state hash is sent as decimal text, since a uint64_t can exceed a signed 64-bit integer;
  // takePendingRun parses it back with stoull.
  pqxx::result r = w.exec_params(
      "INSERT INTO runs (account_id, report_id, scene, hard, content_hash, recording, "
      "claimed_outcome, claimed_coins, claimed_stars, claimed_hash) VALUES ($1, $2, $3, $4, $5, "
      "$6, $7, $8, $9, $10) ON CONFLICT (account_id, report_id) DO NOTHING RETURNING id",
      accountId, run.reportId, run.scene, run.hard, run.contentHash,
      pqxx::binarystring(run.recording), run.claim.outcome, run.claim.coins, run.claim.stars,
      std::to_string(run.claim.stateHash));
  if (!r.empty()) return {r[0][0].as<int64_t>(), true};
  // No row came back, so this report id is already stored. Its first recording and claim stay as
  // they were, whatever the repeat contains.
  r = w.exec_params("SELECT id FROM runs WHERE account_id = $1 AND report_id = $2", accountId,
                    run.reportId);
  return {r[0][0].as<int64_t>(), false};
}

std::optional<RunStatus> runStatus(pqxx::work& w, int64_t runId) {
  pqxx::result r = w.exec_params(
      "SELECT id, account_id, scene, hard, status, coalesce(reason, ''), clear_ms, coins, stars "
      "FROM runs WHERE id = $1",
      runId);
  if (r.empty()) return std::nullopt;
  RunStatus s;
  s.id = r[0][0].as<int64_t>();
  s.accountId = r[0][1].as<int64_t>();
  s.scene = r[0][2].as<std::string>();
  s.hard = r[0][3].as<bool>();
  s.status = r[0][4].as<std::string>();
  s.reason = r[0][5].as<std::string>();
  // NULL becomes an empty optional, which keeps "no result" apart from a result of 0.
  if (!r[0][6].is_null()) s.clearMs = r[0][6].as<int64_t>();
  if (!r[0][7].is_null()) s.coins = r[0][7].as<int64_t>();
  if (!r[0][8].is_null()) s.stars = r[0][8].as<int64_t>();
  return s;
}

std::optional<std::string> verifiedRecording(pqxx::work& w, int64_t runId, std::string& scene,
                                             bool& hard) {
  pqxx::result r = w.exec_params(
      "SELECT recording, scene, hard FROM runs WHERE id = $1 AND status = 'verified'", runId);
  // `scene` and `hard` are left untouched when nothing is returned.
  if (r.empty()) return std::nullopt;
  scene = r[0][1].as<std::string>();
  hard = r[0][2].as<bool>();
  return pqxx::binarystring(r[0][0]).str();
}

std::optional<PendingRun> takePendingRun(pqxx::work& w, const std::string& contentHash) {
  // With runs 7, 8 and 9 pending and 7 locked elsewhere, this takes 8. If the holder's transaction
  // rolls back, 7 is still pending and can be taken again.
  pqxx::result r = w.exec_params(
      "SELECT id, account_id, report_id, scene, hard, content_hash, recording, claimed_outcome, "
      "claimed_coins, claimed_stars, claimed_hash FROM runs WHERE status = 'pending' AND "
      "content_hash = $1 ORDER BY id LIMIT 1 FOR UPDATE SKIP LOCKED",
      contentHash);
  if (r.empty()) return std::nullopt;
  const pqxx::row row = r[0];
  PendingRun p;
  p.id = row[0].as<int64_t>();
  p.accountId = row[1].as<int64_t>();
  p.run.reportId = row[2].as<std::string>();
  p.run.scene = row[3].as<std::string>();
  p.run.hard = row[4].as<bool>();
  p.run.contentHash = row[5].as<std::string>();
  p.run.recording = pqxx::binarystring(row[6]).str();
  p.run.claim.outcome = row[7].as<std::string>();
  p.run.claim.coins = row[8].as<int64_t>();
  p.run.claim.stars = row[9].as<int32_t>();
  p.run.claim.stateHash = std::stoull(row[10].as<std::string>());
  return p;
}

int countRunAttempt(pqxx::connection& conn, int64_t runId, const std::string& worker) {
  // Committed at once, so the count survives when the transaction that holds the run is rolled
  // back. `conn` must have no other transaction open, as libpqxx allows one at a time per
  // connection.
  pqxx::work w(conn);
  const int attempts = w.exec_params(
                            "INSERT INTO run_attempts AS a (run_id, attempts, last_by) VALUES "
                            "($1, 1, $2) ON CONFLICT (run_id) DO UPDATE SET attempts = "
                            "a.attempts + 1, last_by = EXCLUDED.last_by, last_at = now() "
                            "RETURNING attempts",
                            runId, worker)[0][0]
                           .as<int>();
  w.commit();
  // The first attempt stores 1 and returns 0; the third returns 2.
  return attempts - 1;
}

void finishRun(pqxx::work& w, const PendingRun& run, const RunVerdict& v, const std::string& worker,
               const std::string& totalBoard, int64_t nowMs) {
  if (!v.accepted) {
    w.exec_params(
        "UPDATE runs SET status = 'refused', reason = $2, verified_at = now(), "
        "verified_by = $3, verifications = verifications + 1 WHERE id = $1",
        run.id, v.reason, worker);
    return;
  }
  w.exec_params(
      "UPDATE runs SET status = 'verified', reason = NULL, clear_ms = $2, coins = $3, "
      "stars = $4, total_score = $5, verified_at = now(), verified_by = $6, "
      "verifications = verifications + 1 WHERE id = $1",
      run.id, v.clearMs, v.coins, v.stars, v.totalScore, worker);
  // Without a clear time the run enters no time board, but its coins still count below.
  if (v.clearMs) keepBest(w, run, StageBoard::FastestClear, *v.clearMs, nowMs);
  keepBest(w, run, StageBoard::MostCoins, v.coins, nowMs);
  // RETURNING gives the sum after this run: 500 stored plus 120 yields 620, and 620 is what the
  // board gets. Each call adds again, so an accepted run must be finished only once.
  const int64_t total =
      w.exec_params(
           "INSERT INTO verified_totals AS t (account_id, total) VALUES ($1, $2) ON "
           "CONFLICT (account_id) DO UPDATE SET total = t.total + EXCLUDED.total "
           "RETURNING total",
           run.accountId, v.totalScore)[0][0]
          .as<int64_t>();
  // An empty name skips the board. A negative total is reported as 0 because score buckets start
  // at 0, and the run's id makes the report id differ from run to run.
  if (!totalBoard.empty())
    reportScore(w, run.accountId, totalBoard, std::max<int64_t>(total, 0),
                "run-" + std::to_string(run.id), nowMs);
}

std::vector<StageRow> stageTop(pqxx::work& w, const std::string& scene, bool hard, StageBoard kind,
                               int rows) {
  std::vector<StageRow> out;
  for (const pqxx::row& r :
       w.exec_params(stageRowQuery(kind, "", "LIMIT $4"), scene, hard, kindName(kind), rows))
    out.push_back(stageRowFrom(r));
  return out;
}

std::optional<StageRow> stageRowOf(pqxx::work& w, const std::string& scene, bool hard,
                                   StageBoard kind, int64_t accountId) {
  // The account filter narrows only the outer row; the rank subquery still counts the whole board.
  pqxx::result r = w.exec_params(stageRowQuery(kind, "AND s.account_id = $4", ""), scene, hard,
                                 kindName(kind), accountId);
  if (r.empty()) return std::nullopt;
  return stageRowFrom(r[0]);
}

}  // namespace skyserver
