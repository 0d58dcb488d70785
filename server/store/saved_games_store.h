// Saved games per account, versioned: every commit names the version it was made from, and one
// made from an older version is refused with the current copy.
#pragma once

#include <cstdint>
#include <optional>
#include <pqxx/pqxx>
#include <string>

namespace skyserver {

struct StoredGame {
  /// 0: never written.
  int64_t version = 0;
  std::string data;
  uint32_t crc32 = 0;
  int64_t playedMs = 0;
  /// Milliseconds since 1970 of the last commit (0: never written).
  int64_t modifiedMs = 0;
};

/// The saved game `name` of the account (version 0 and no data when there is none; a deleted one
/// keeps its version and has no data).
StoredGame readGame(pqxx::work& w, int64_t accountId, const std::string& name);

struct CommitOutcome {
  bool stored = false;
  /// The saved game after the commit, or the current one when it was refused.
  StoredGame game;
};
/// Stores `data` when the saved game is still at `baseVersion`.
CommitOutcome commitGame(pqxx::work& w, int64_t accountId, const std::string& name,
                         int64_t baseVersion, const std::string& data, uint32_t crc32,
                         int64_t playedMs);
/// Empties the saved game (its version goes on, so older handles stay refused).
void deleteGame(pqxx::work& w, int64_t accountId, const std::string& name);

}  // namespace skyserver
