// Leaderboards: every report is kept (score_reports); each player's best per board and period
// (all time, the UTC day, the UTC week from Monday) is kept in board_bests, and the number of
// players per value bucket in board_buckets. A rank is then 1 + the players of the buckets above
// + the players above within the player's own bucket: a sum over at most a few thousand bucket
// rows and an index range inside one bucket, never a walk over the whole board.
#pragma once

#include <cstdint>
#include <optional>
#include <pqxx/pqxx>
#include <string>
#include <vector>

namespace skyserver {

enum class Span { AllTime = 0, Daily = 1, Weekly = 2 };

/// The period of `span` that holds `ms` (milliseconds since 1970): 0; days since 1970-01-01;
/// weeks since Monday 1970-01-05.
int periodOf(Span span, int64_t ms);
/// The value bucket of a score (>= 0): exact below 64, then 64 buckets per power of two.
int bucketOf(int64_t value);
/// The largest score of a bucket.
int64_t bucketTop(int bucket);

/// Records a report; false when the account already sent one with this id (nothing changes).
bool reportScore(pqxx::work& w, int64_t accountId, const std::string& board, int64_t value,
                 const std::string& reportId, int64_t nowMs);

struct BoardRow {
  int64_t rank = 0;
  int64_t value = 0;
  std::string playerId;
  std::string playerName;
  int64_t dateMs = 0;
};

/// The first `rows` rows of the board in order (best first; the earlier of equal scores first).
std::vector<BoardRow> topPage(pqxx::work& w, const std::string& board, Span span, int64_t nowMs,
                              int rows);
/// `rows` rows around the account's own (it in the middle where the board allows), or the top
/// page when the account has no score in the period.
std::vector<BoardRow> playerPage(pqxx::work& w, const std::string& board, Span span, int64_t nowMs,
                                 int rows, int64_t accountId);
/// The account's own row.
std::optional<BoardRow> playerRow(pqxx::work& w, const std::string& board, Span span, int64_t nowMs,
                                  int64_t accountId);
/// 1 + the number of players whose best in the period is above `value`.
int64_t rankOf(pqxx::work& w, const std::string& board, Span span, int period, int64_t value);

}  // namespace skyserver
