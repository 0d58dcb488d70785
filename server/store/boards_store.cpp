/*
 * Keeps each player's best score per board, span and period, and beside it a count of players per
 * score bucket, so that a rank needs no count of every higher score. reportScore records a report,
 * raises the bests and then adjusts the buckets; rankOf sums the buckets above a value and counts
 * rows only within its own. The page functions read the bests. Both tables must change in the same
 * transaction, or ranks drift from the rows. Bucket numbers are stored, so a change to bucketOf
 * makes the existing counts wrong.
 */
#include "server/store/boards_store.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <tuple>

#include "server/store/accounts_store.h"

namespace skyserver {

namespace {
constexpr int64_t kDayMs = 86400000;
constexpr Span kSpans[] = {Span::AllTime, Span::Daily, Span::Weekly};
// bucketOf and bucketTop also write 64 and 63 as plain numbers, so this cannot be changed alone.
constexpr int kMantissaBits = 6;  // 64 buckets per power of two

// Rows of a page, in board order: value, date, public id, name.
const char* const kRowColumns =
    "b.value, " SKY_MS("b.reported_at") ", a.public_id, a.name, b.reported_at, b.account_id";

// Reads the columns by position, so it must follow the order of kRowColumns. The last two columns
// are there for sorting and are not read. The rank stays 0 until the caller sets it.
BoardRow rowOf(const pqxx::row& r) {
  return {0, r[0].as<int64_t>(), r[2].as<std::string>(), r[3].as<std::string>(),
          r[1].as<int64_t>()};
}

/// Gives each row its rank: rows of one value share the rank of the first.
void rank(pqxx::work& w, const std::string& board, Span span, int period,
          std::vector<BoardRow>& rows) {
  // Only a value that differs from the row above costs a query: a page of 90, 80, 80 asks rankOf
  // twice.
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i].rank = i > 0 && rows[i].value == rows[i - 1].value
                       ? rows[i - 1].rank
                       : rankOf(w, board, span, period, rows[i].value);
}
}  // namespace

int periodOf(Span span, int64_t ms) {
  // Division in C++ rounds toward zero, so times before 1970 are shifted first to round down: -1
  // ms gives -86400000 / 86400000 = day -1, not day 0.
  const int64_t day = ms >= 0 ? ms / kDayMs : (ms - kDayMs + 1) / kDayMs;
  switch (span) {
    case Span::AllTime:
      return 0;
    case Span::Daily:
      return static_cast<int>(day);
    // Weeks run from Monday to Sunday: days 4 to 10 are week 0 and day 11 starts week 1. Day 3
    // gives (3 - 4 - 6) / 7 = -1, again rounded down.
    case Span::Weekly:
      // 1970-01-01 was a Thursday; day 4 is Monday 1970-01-05.
      return static_cast<int>(day - 4 >= 0 ? (day - 4) / 7 : (day - 4 - 6) / 7);
  }
  return 0;
}

// Values below 64 have a bucket each, and negative ones go to bucket 0. Above that the highest bit
// and the six bits after it pick the bucket, so its width grows with the value. For 1000 the
// highest bit is 9, 1000 >> 3 is 125, the mantissa is 61, and the bucket is 4 * 64 + 61 = 317. A
// higher value never gets a lower bucket, which rankOf depends on.
int bucketOf(int64_t value) {
  if (value < (1 << kMantissaBits)) return static_cast<int>(std::max<int64_t>(value, 0));
  const int e = 63 - std::countl_zero(static_cast<uint64_t>(value));  // >= 6
  const int mantissa = static_cast<int>((value >> (e - kMantissaBits)) & 63);
  return (e - kMantissaBits + 1) * 64 + mantissa;
}

// The largest value that bucketOf puts in this bucket. For 317: e is 4 + 5 = 9, lo is 125 << 3 =
// 1000 and the width is 8, so the bucket ends at 1007.
int64_t bucketTop(int bucket) {
  if (bucket < 64) return bucket;
  const int e = bucket / 64 + kMantissaBits - 1;
  const int64_t lo = (int64_t(64 + bucket % 64)) << (e - kMantissaBits);
  const int64_t width = int64_t(1) << (e - kMantissaBits);
  // The top bucket ends at the largest score.
  if (lo > std::numeric_limits<int64_t>::max() - (width - 1))
    return std::numeric_limits<int64_t>::max();
  return lo + (width - 1);
}

bool reportScore(pqxx::work& w, int64_t accountId, const std::string& board, int64_t value,
                 const std::string& reportId, int64_t nowMs) {
  // The conflict key is the account and the report id, without the board, so an id used before is
  // a repeat on another board as well. A repeat returns here, before a best or a bucket is
  // touched.
  if (w.exec_params("INSERT INTO score_reports (account_id, board, value, reported_at, "
                    "report_id) VALUES ($1, $2, $3, to_timestamp($4 / 1000.0), $5) "
                    "ON CONFLICT (account_id, report_id) DO NOTHING RETURNING id",
                    accountId, board, value, nowMs, reportId)
          .empty())
    return false;

  // Bucket counts to change, applied in key order so that two reports never wait on each other
  // in opposite orders.
  std::map<std::tuple<int, int, int>, int64_t> deltas;  // (span, period, bucket) -> players
  for (Span span : kSpans) {
    const int s = static_cast<int>(span);
    const int period = periodOf(span, nowMs);
    // FOR UPDATE holds the row until the transaction ends. Another report of the same player
    // waits, so the old value used for the bucket change below cannot go stale.
    pqxx::result old = w.exec_params(
        "SELECT value FROM board_bests WHERE board = $1 AND span = $2 AND period = $3 AND "
        "account_id = $4 FOR UPDATE",
        board, s, period, accountId);
    if (old.empty()) {
      pqxx::result added = w.exec_params(
          "INSERT INTO board_bests (board, span, period, account_id, value, reported_at) VALUES "
          "($1, $2, $3, $4, $5, to_timestamp($6 / 1000.0)) ON CONFLICT DO NOTHING RETURNING 1",
          board, s, period, accountId, value, nowMs);
      if (!added.empty()) {
        ++deltas[{s, period, bucketOf(value)}];
        continue;
      }
      // A report of the same player at the same moment made the row: compare with it.
      old = w.exec_params(
          "SELECT value FROM board_bests WHERE board = $1 AND span = $2 AND period = $3 AND "
          "account_id = $4 FOR UPDATE",
          board, s, period, accountId);
    }
    const int64_t before = old[0][0].as<int64_t>();
    // An equal score keeps the earlier time, and with it the player's place among ties, since ties
    // are ordered by who came first.
    if (value <= before) continue;
    w.exec_params(
        "UPDATE board_bests SET value = $5, reported_at = to_timestamp($6 / 1000.0) WHERE "
        "board = $1 AND span = $2 AND period = $3 AND account_id = $4",
        board, s, period, accountId, value, nowMs);
    // A best that rises within its bucket changes no count: 1000 to 1005 stays in 317. From 1000
    // to 1008 one player leaves 317 and one joins 318.
    if (bucketOf(before) != bucketOf(value)) {
      --deltas[{s, period, bucketOf(before)}];
      ++deltas[{s, period, bucketOf(value)}];
    }
  }
  for (const auto& [key, delta] : deltas) {
    if (delta == 0) continue;
    const auto& [s, period, bucket] = key;
    w.exec_params(
        "INSERT INTO board_buckets (board, span, period, bucket, players) VALUES ($1, $2, $3, "
        "$4, $5) ON CONFLICT (board, span, period, bucket) DO UPDATE SET players = "
        "board_buckets.players + EXCLUDED.players",
        board, s, period, bucket, delta);
  }
  return true;
}

// The rank is 1 plus the number of players with a strictly higher value, so ties share it. For
// 1000 this adds up the buckets above 317 and counts the bests from 1001 to 1007 one by one.
int64_t rankOf(pqxx::work& w, const std::string& board, Span span, int period, int64_t value) {
  const int bucket = bucketOf(value);
  const pqxx::row r = w.exec_params1(
      "SELECT (SELECT coalesce(sum(players), 0) FROM board_buckets WHERE board = $1 AND span = "
      "$2 AND period = $3 AND bucket > $4)::bigint + (SELECT count(*) FROM board_bests WHERE "
      "board = $1 AND span = $2 AND period = $3 AND value > $5 AND value <= $6)",
      board, static_cast<int>(span), period, bucket, value, bucketTop(bucket));
  return 1 + r[0].as<int64_t>();
}

std::vector<BoardRow> topPage(pqxx::work& w, const std::string& board, Span span, int64_t nowMs,
                              int rows) {
  const int period = periodOf(span, nowMs);
  pqxx::result r = w.exec_params(
      std::string("SELECT ") + kRowColumns +
          " FROM board_bests b JOIN accounts a ON a.id = b.account_id WHERE b.board = $1 AND "
          "b.span = $2 AND b.period = $3 ORDER BY b.value DESC, b.reported_at, b.account_id "
          "LIMIT $4",
      board, static_cast<int>(span), period, rows);
  // Values 90, 80, 80, 70 get the ranks 1, 2, 2, 4. This needs no rankOf, because the page starts
  // at the first row of the board.
  std::vector<BoardRow> out;
  for (const pqxx::row& row : r) out.push_back(rowOf(row));
  // The top page's ranks follow from the order: 1 + the rows above with a higher value.
  for (size_t i = 0; i < out.size(); ++i)
    out[i].rank = i > 0 && out[i].value == out[i - 1].value ? out[i - 1].rank : int64_t(i) + 1;
  return out;
}

std::optional<BoardRow> playerRow(pqxx::work& w, const std::string& board, Span span, int64_t nowMs,
                                  int64_t accountId) {
  const int period = periodOf(span, nowMs);
  pqxx::result r = w.exec_params(
      std::string("SELECT ") + kRowColumns +
          " FROM board_bests b JOIN accounts a ON a.id = b.account_id WHERE b.board = $1 AND "
          "b.span = $2 AND b.period = $3 AND b.account_id = $4",
      board, static_cast<int>(span), period, accountId);
  if (r.empty()) return std::nullopt;
  BoardRow row = rowOf(r[0]);
  row.rank = rankOf(w, board, span, period, row.value);
  return row;
}

std::vector<BoardRow> playerPage(pqxx::work& w, const std::string& board, Span span, int64_t nowMs,
                                 int rows, int64_t accountId) {
  const int period = periodOf(span, nowMs);
  const int s = static_cast<int>(span);
  pqxx::result mine = w.exec_params(
      "SELECT value, reported_at FROM board_bests WHERE board = $1 AND span = $2 AND period = $3 "
      "AND account_id = $4",
      board, s, period, accountId);
  // A player without a score in this period has no place to center on and gets the top page.
  if (mine.empty()) return topPage(w, board, span, nowMs, rows);
  const int64_t value = mine[0][0].as<int64_t>();
  // The time goes back to the database as its own text, not as milliseconds: a rounded time could
  // put the player's own row on the wrong side of the comparisons below.
  const std::string at = mine[0][1].as<std::string>();
  // Rows from the player's own on, and the rows before it (read backwards); the page keeps the
  // player in the middle, or as far from the edge as the board allows.
  const char* const kFrom =
      " FROM board_bests b JOIN accounts a ON a.id = b.account_id WHERE b.board = $1 AND "
      "b.span = $2 AND b.period = $3 AND ";
  // Each side in two parts that follow the index exactly (the ties, then the other values), so
  // that both are short index reads however large the board.
  const std::string cols = std::string("SELECT ") + kRowColumns + kFrom;
  // The >= includes the player's own row. Each part may need to fill the page alone, so each has
  // the full limit, and the outer limit cuts the merged result.
  pqxx::result after = w.exec_params(
      "(" + cols +
          "b.value = $4 AND (b.reported_at, b.account_id) >= ($5::timestamptz, $6) ORDER BY "
          "b.reported_at, b.account_id LIMIT $7) UNION ALL (" +
          cols +
          "b.value < $4 ORDER BY b.value DESC, b.reported_at, b.account_id LIMIT $7) ORDER BY 1 "
          "DESC, 5, 6 LIMIT $7",
      board, s, period, value, at, accountId, rows);
  // With 10 rows and at least 5 from the player on, 5 are wanted before. If only 2 are left at the
  // bottom of the board, 8 are wanted, so the page still fills.
  const int wantBefore = rows - std::min<int>(static_cast<int>(after.size()), rows - rows / 2);
  pqxx::result before = w.exec_params(
      "(" + cols +
          "b.value = $4 AND (b.reported_at, b.account_id) < ($5::timestamptz, $6) ORDER BY "
          "b.reported_at DESC, b.account_id DESC LIMIT $7) UNION ALL (" +
          cols +
          "b.value > $4 ORDER BY b.value, b.reported_at DESC, b.account_id DESC LIMIT $7) ORDER "
          "BY 1, 5 DESC, 6 DESC LIMIT $7",
      board, s, period, value, at, accountId, wantBefore);
  std::vector<BoardRow> out;
  // These rows were read from the nearest one upward, so they are added in reverse to get board
  // order.
  for (auto it = before.rbegin(); it != before.rend(); ++it) out.push_back(rowOf(*it));
  for (const pqxx::row& row : after) {
    // Both sides together can exceed the page, as the second query may have returned a full page
    // by itself. Near the top few rows come before, and more of these are kept.
    if (static_cast<int>(out.size()) >= rows) break;
    out.push_back(rowOf(row));
  }
  // The page may start in the middle of the board or of a tie, so the ranks cannot be taken from
  // the positions as in topPage.
  rank(w, board, span, period, out);
  return out;
}

}  // namespace skyserver
