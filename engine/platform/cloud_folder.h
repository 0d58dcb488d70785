// Saved games as files in one folder. The player may point the folder at one that their own sync
// tool (Syncthing, Nextcloud, ...) carries between machines, so a file there may be torn (a copy
// in progress), foreign (another file under the name) or doubled (a sync tool's conflict copy).
// A read never returns such a file while a good copy exists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/game_services.h"

namespace sky {

class Log;
class Storage;

/// Largest saved game the folder holds (a profile is a few kilobytes).
inline constexpr size_t kMaxSavedGameBytes = 1 << 20;

/// The saved games of one folder. Files: "NAME.sgame" (the current copy) and "NAME.sgame.prev"
/// (the copy it replaced), each a header line and the bytes.
class CloudFolder {
 public:
  /// Uses `folder`, which is created at the first write. `log` may be null. While the data
  /// folder `guard` (may be null) refuses changes (another copy holds it), so does this folder:
  /// a copy that may not save writes nothing anywhere.
  CloudFolder(std::string folder, Log* log, const Storage* guard = nullptr);
  const std::string& folder() const { return folder_; }

  /// The bytes of the newest good copy of `name`: the current file when it is good, else the
  /// newest good one of its previous copy and the sync tools' conflict copies ("NAME.sync-
  /// conflict-...", "NAME (conflicted copy ...)"). Nothing when there is no good copy (no file,
  /// or only torn or foreign ones, which are logged and left where they are).
  std::optional<Bytes> read(std::string_view name) const;
  /// Writes `bytes` as the current copy of `name` with an atomic replace. A good current copy is
  /// kept first as the previous copy; a bad one is renamed "....corrupt-<UTC time>" rather than
  /// overwritten. `nowMs` (milliseconds since 1970) is written into the header. False with
  /// `error` set when the file cannot be written (the folder is then as it was).
  bool write(std::string_view name, const Bytes& bytes, int64_t nowMs,
             std::string* error = nullptr) const;
  /// Removes the current and the previous copy; true when none is left.
  bool remove(std::string_view name) const;
  /// Removes the temporary files that interrupted writes left ("NAME.sgame.tmp-XXXXXX",
  /// "NAME.sgame.prev.tmp-XXXXXX") once they are older than `minAgeSeconds`; returns how many.
  /// The folder may be shared through a sync tool with a copy on another machine, so nothing
  /// else is touched and a recent temporary may be that copy's write under way.
  int removeStaleTemporaries(int64_t minAgeSeconds = kStaleTemporarySeconds) const;
  /// Age from which a temporary of the folder counts as left behind.
  static constexpr int64_t kStaleTemporarySeconds = 3600;

  /// A saved-game name: 1 to 64 letters, digits, '_' or '-'.
  static bool validName(std::string_view name);
  /// The CRC-32 of `bytes` (the checksum of the header line; the online saved games carry it too).
  static uint32_t checksum(const Bytes& bytes);
  /// The file text of saved game `name` holding `bytes`, written at `nowMs`.
  static std::string encode(std::string_view name, const Bytes& bytes, int64_t nowMs);
  /// A file's header and bytes, when it is a whole saved game of this game named `name`.
  struct Decoded {
    Bytes bytes;
    int64_t writtenMs = 0;
  };
  /// Decodes a file's text; nothing (and `why`) when it is torn, foreign or of another name.
  static std::optional<Decoded> decode(std::string_view text, std::string_view name,
                                       std::string* why = nullptr);

 private:
  std::string path(std::string_view file) const;
  std::optional<std::string> readFile(const std::string& file, std::string* why) const;
  void note(const std::string& line) const;

  /// Why changes are refused ("" while they are allowed).
  std::string refusal() const;

  std::string folder_;
  Log* log_ = nullptr;
  const Storage* guard_ = nullptr;
};

}  // namespace sky
