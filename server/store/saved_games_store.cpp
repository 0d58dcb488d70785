/*
 * Keeps saved games under version numbers so that one device cannot silently overwrite another's
 * progress. A commit names the version it started from and succeeds only if that is still the
 * stored one; otherwise the caller gets the stored game back. Deleting empties and marks the row
 * but keeps it, so its version goes on counting.
 */
#include "server/store/saved_games_store.h"

#include "server/store/accounts_store.h"

namespace skyserver {

namespace {
// gameOf reads these by position, from SELECT and RETURNING alike.
constexpr const char* kColumns = "version, data, crc32, played_ms, " SKY_MS("modified_at");

StoredGame gameOf(const pqxx::row& r) {
  StoredGame g;
  g.version = r[0].as<int64_t>();
  g.data = pqxx::binarystring(r[1]).str();
  g.crc32 = static_cast<uint32_t>(r[2].as<int64_t>());
  g.playedMs = r[3].as<int64_t>();
  g.modifiedMs = r[4].as<int64_t>();
  return g;
}
}  // namespace

StoredGame readGame(pqxx::work& w, int64_t accountId, const std::string& name) {
  pqxx::result r = w.exec_params(
      std::string("SELECT ") + kColumns + " FROM saved_games WHERE account_id = $1 AND name = $2",
      accountId, name);
  return r.empty() ? StoredGame{} : gameOf(r[0]);
}

CommitOutcome commitGame(pqxx::work& w, int64_t accountId, const std::string& name,
                         int64_t baseVersion, const std::string& data, uint32_t crc32,
                         int64_t playedMs) {
  const pqxx::binarystring bytes(data.data(), data.size());
  pqxx::result r;
  // Base 0 only creates: an existing row, even a deleted one, makes the insert do nothing and the
  // commit fail.
  if (baseVersion == 0) {
    r = w.exec_params(std::string("INSERT INTO saved_games (account_id, name, version, data, "
                                  "crc32, played_ms) VALUES ($1, $2, 1, $3, $4, $5) "
                                  "ON CONFLICT (account_id, name) DO NOTHING RETURNING ") +
                          kColumns,
                      accountId, name, bytes, int64_t(crc32), playedMs);
  } else {
    // Check and raise are one statement. Of two commits based on version 4, the first makes it 5
    // and the second then matches no row.
    r = w.exec_params(std::string("UPDATE saved_games SET version = version + 1, data = $4, "
                                  "crc32 = $5, played_ms = $6, deleted = false, modified_at = "
                                  "now() WHERE account_id = $1 AND name = $2 AND version = $3 "
                                  "RETURNING ") +
                          kColumns,
                      accountId, name, baseVersion, bytes, int64_t(crc32), playedMs);
  }
  if (!r.empty()) return {true, gameOf(r[0])};
  return {false, readGame(w, accountId, name)};
}

void deleteGame(pqxx::work& w, int64_t accountId, const std::string& name) {
  // Raising the version makes a commit based on the state before the deletion fail; a repeated
  // delete changes nothing.
  w.exec_params(
      "UPDATE saved_games SET version = version + 1, data = '', crc32 = 0, played_ms = 0, "
      "deleted = true, modified_at = now() WHERE account_id = $1 AND name = $2 AND NOT deleted",
      accountId, name);
}

}  // namespace skyserver
