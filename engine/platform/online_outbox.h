// The online back end's outbox: score reports, achievement steps and event counts waiting to be
// sent, kept in "outbox.json" in the data folder (rewritten atomically after each change) so that
// they survive a closed game. Each entry has an id of its own; the server applies an id once, so
// an entry sent twice (its answer lost) counts once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sky {

class Log;
class Storage;

/// Entries the outbox keeps at most; the oldest go first.
inline constexpr size_t kOutboxLimit = 1000;

struct OutboxEntry {
  /// The report id the server deduplicates by.
  std::string id;
  /// "score", "unlock", "increment" or "event".
  std::string kind;
  /// The board, achievement or event.
  std::string target;
  /// The score, the steps or the amount.
  int64_t value = 0;
  /// An achievement's steps that unlock it.
  int32_t totalSteps = 1;
  /// When it was made (milliseconds since 1970).
  int64_t madeMs = 0;
};

/// Name of the outbox in the data folder.
inline constexpr const char* kOutboxFile = "outbox.json";

class Outbox {
 public:
  /// The outbox in `file` of `storage`, read at once; a file that is not an outbox is kept aside,
  /// one that cannot be read right now is left as it is and never saved over.
  Outbox(Storage& storage, Log& log, std::string file = kOutboxFile);

  /// Adds an entry (with a fresh id when it has none) and saves; the entry as stored.
  OutboxEntry add(OutboxEntry entry);
  /// Removes the entry `id` and saves (nothing when it is not there).
  void remove(const std::string& id);
  const std::vector<OutboxEntry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

  /// A random id of 32 hex digits.
  static std::string newId();

 private:
  void load();
  void save();

  Storage& storage_;
  Log& log_;
  std::string file_;
  std::vector<OutboxEntry> entries_;
  // Why the file must not be replaced ("" when it may): it is there but could not be read.
  std::string heldBack_;
};

}  // namespace sky
