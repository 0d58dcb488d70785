// Platform services of the engine: the data folder, stored settings, the log, reachability, URLs,
// the device's languages, leaving the app, vibrations and pauses asked from outside play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/background_writer.h"
#include "engine/platform/bounded_input.h"
#include "engine/platform/haptics.h"
#include "engine/platform/pause_request.h"

namespace sky {

/// Platform log: lines go to standard error and are kept for tests.
class Log {
 public:
  void write(std::string_view line);
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view part) const;
  void clear() { lines_.clear(); }
  /// Whether lines are echoed to standard error (on by default).
  void setEcho(bool on) { echo_ = on; }

 private:
  std::vector<std::string> lines_;
  bool echo_ = true;
};

/// Largest file the data folder reads back (a profile is a few kilobytes).
inline constexpr size_t kMaxStoredFileBytes = 1 << 20;

/// Why `folder` cannot name a folder ("" when it can): it is empty or holds a NUL or another
/// control character, which no path of the game may hold.
std::string badFolderName(std::string_view folder);

/// The app's persistent data folder with whole-file text reading and writing.
///
/// Saves (`save`) are written in the background; every other call that touches a file first
/// waits for the writes of that file asked for before it, so the folder always answers as if the
/// writes were done in order. Outcomes of background writes are taken on the calling (main)
/// thread by `unsaved`, `unsavedReason` and `finishWrites`; a failure is logged then.
class Storage {
 public:
  Storage();
  /// Waits for every background write: nothing asked for is lost.
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;
  /// Where failures of background writes are reported (none: not logged).
  void setLog(Log* log) { log_ = log; }
  /// Uses `folder` (created when missing). An empty folder means none: every change is refused.
  void setFolder(std::string folder);
  const std::string& folder() const { return folder_; }
  /// Why the folder cannot hold files as it stands ("" when it can): it is a file, it cannot be
  /// created, or there is none.
  const std::string& folderProblem() const { return folderProblem_; }
  /// Full path of a file in the folder ("" name: the folder itself, ending in '/').
  std::string path(std::string_view name) const;
  bool exists(std::string_view name) const;
  /// Whole file as text, or nothing when it is missing, cannot be read, is not a regular file or
  /// is larger than `maxBytes`; `error` then says why and `failure` what kind of failure it was.
  /// A file that cannot be read right now (an I/O error) is tried again a few times first. Never
  /// blocks on a FIFO.
  std::optional<std::string> read(std::string_view name, std::string* error = nullptr,
                                  size_t maxBytes = kMaxStoredFileBytes,
                                  ReadFailure* failure = nullptr) const;
  /// Replaces the file atomically (a temporary file of its own, flush, rename). On failure the
  /// old file stays, `error` says why and false is returned.
  bool write(std::string_view name, std::string_view text, std::string* error = nullptr) const;
  /// Replaces the file as `write` does, on the background writer: returns at once. False (with
  /// `error`) when the write is refused now (changes refused, no folder, a bad name); a failure
  /// of the write itself is known later, through `unsaved`. Of several saves of one file that
  /// wait for the writer only the latest is written.
  bool save(std::string_view name, std::string text, std::string* error = nullptr) const;
  /// Waits until every background write is done and takes their outcomes.
  void finishWrites() const;
  /// Waits until the background writes of `name` are done and takes their outcomes.
  void finishWrites(std::string_view name) const;
  /// Files replaced so far, in the background or not, counted when their outcome is taken.
  uint64_t filesWritten() const { return filesWritten_; }
  /// Keeps a file that cannot be used out of harm's way: renames it "NAME.corrupt-YYYYMMDD-HHMMSS"
  /// (UTC; "-2", "-3", ... on a clash) and returns the new name, or "" when it cannot be renamed.
  std::string keepAside(std::string_view name) const;
  /// Renames a file within the folder; false on failure.
  bool rename(std::string_view from, std::string_view to) const;
  bool remove(std::string_view name) const;
  /// From now on every change (write, rename, remove) fails with `reason`; reads still work.
  /// Used when another running copy of the game holds the folder (`inUseElsewhere`) or the
  /// folder cannot be locked.
  void refuseChanges(std::string reason, bool inUseElsewhere = false) {
    refused_ = std::move(reason);
    inUseElsewhere_ = inUseElsewhere;
  }
  /// The reason changes are refused ("" while they are allowed).
  const std::string& changesRefused() const { return refused_; }
  /// Whether changes are refused because another running copy holds the folder.
  bool inUseElsewhere() const { return !refused_.empty() && inUseElsewhere_; }
  /// Remembers that the latest save of `name` did not reach the disk (`why`), as a failed write
  /// does by itself: a store that holds back from saving over a file it could not read says so
  /// here. The next write of `name` that succeeds forgets it.
  void noteUnsaved(std::string_view name, std::string why) const;
  /// Why a file of the folder is not saved as the game holds it ("" when every latest write of
  /// each file succeeded, as far as the background writes have told): what the save notice
  /// tells the player.
  std::string unsaved() const;
  /// Why the latest save of `name` did not reach the disk ("" when it did, or is under way).
  std::string unsavedReason(std::string_view name) const;
  /// Removes the temporary files that interrupted writes of `name` left behind (a crash or a kill
  /// during a save); returns how many. Only call while no other copy writes the folder.
  int removeStaleTemporaries(std::string_view name) const;

 private:
  // Waits for the background writes of `name` (of every file when empty).
  void settle(std::string_view name) const;
  // Takes the outcomes of the background writes done so far.
  void takeOutcomes() const;

  std::string folder_;
  std::string folderProblem_;
  std::string refused_;
  bool inUseElsewhere_ = false;
  Log* log_ = nullptr;
  // The files whose latest write failed, and why.
  mutable std::map<std::string, std::string, std::less<>> unsaved_;
  mutable uint64_t filesWritten_ = 0;
  // Made by the first save; it writes into the folder of its time (see setFolder).
  mutable std::unique_ptr<BackgroundWriter> writer_;
};

/// An advisory lock on the file "lock" of a data folder, held by the one copy of the game that
/// may write the folder; released when the object goes (or the process ends, however it ends).
class FolderLock {
 public:
  enum class State {
    Held,           // this object holds the lock
    HeldElsewhere,  // another running copy holds it
    Unavailable     // the lock file cannot be opened (a read-only or unusable folder)
  };
  FolderLock() = default;
  /// Releases the lock.
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  /// Tries to take the lock of `folder` without waiting.
  State acquire(const std::string& folder);
  /// What the last acquire found.
  State state() const { return state_; }
  /// The holder's process id as its lock file says (HeldElsewhere; 0 when unknown).
  long holder() const { return holder_; }
  /// Why the lock file could not be opened (Unavailable).
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  long holder_ = 0;
  std::string problem_;
};

/// Stored settings by key (integers and texts) that persist between runs in "settings.json".
class Settings {
 public:
  /// Name of the settings file in the data folder.
  static constexpr const char* kFile = "settings.json";
  void attach(Storage* storage, Log* log);
  int getInt(std::string_view key, int fallback = 0) const;
  void setInt(std::string_view key, int value);
  std::string getString(std::string_view key, std::string_view fallback = "") const;
  void setString(std::string_view key, std::string value);
  bool has(std::string_view key) const;
  void remove(std::string_view key);
  /// Writes the store now (every change is written at once anyway).
  bool save();
  /// Reads the store again from the folder.
  void reload();

 private:
  struct Value {
    bool isText = false;
    int number = 0;
    std::string text;
  };
  Storage* storage_ = nullptr;
  Log* log_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  // Why the file must not be replaced ("" when it may): it is there but could not be read.
  std::string heldBack_;
};

/// Whether the network can be reached (a setting on this machine; tests switch it).
class Network {
 public:
  bool reachable() const { return reachable_; }
  void setReachable(bool r) { reachable_ = r; }

 private:
  bool reachable_ = true;
};

/// How an attempt to open a URL went.
enum class UrlOpenResult {
  None,     ///< No attempt yet.
  Pending,  ///< The desktop's opener still runs.
  Opened,   ///< The page was handed on.
  Failed,   ///< Nothing opened it.
};

/// Opens URLs with the desktop's opener, started directly (no shell), or in a new page of the
/// browser. Tests record instead.
class UrlOpener {
 public:
  /// The desktop's opener is taken to have handed the page on when it still runs after this
  /// long: some keep the browser they start in the foreground.
  static constexpr double kStillRunningSeconds = 3.0;

  UrlOpener() = default;
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;
  ~UrlOpener();

  /// Starts opening `url`; false when no opener could be started (the attempt has failed). How
  /// the attempt ends is read from lastResult().
  bool open(const std::string& url);
  /// Attempts so far.
  uint64_t attempts() const { return attempts_; }
  /// How the latest attempt went, as far as is known now: the desktop's opener reports through
  /// its exit status (0: opened; anything else, such as no program for the address: failed).
  UrlOpenResult lastResult();

  /// With recording on, URLs are only kept in `opened()` (tests and headless runs), and each
  /// attempt ends as `outcome`.
  void setRecordOnly(bool on, UrlOpenResult outcome = UrlOpenResult::Opened) {
    recordOnly_ = on;
    recordedOutcome_ = outcome;
  }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  /// Collects the exit of every opener started before, without waiting.
  void reapEarlier();

  bool recordOnly_ = true;
  UrlOpenResult recordedOutcome_ = UrlOpenResult::Opened;
  std::vector<std::string> opened_;
  uint64_t attempts_ = 0;
  UrlOpenResult last_ = UrlOpenResult::None;
  int child_ = 0;             ///< Process of the latest attempt's opener while it runs.
  double childStarted_ = 0;   ///< When it started, in seconds of a steady clock.
  std::vector<int> earlier_;  ///< Openers of earlier attempts that have not exited yet.
};

/// Leaving the app from inside the game (the lobby's quit question). A browser page has no way
/// out of its own, so the browser's window turns it off and the game does not offer it there.
class AppExit {
 public:
  bool available() const { return available_; }
  void setAvailable(bool on) { available_ = on; }
  /// Asks the app to end after this frame (the window closes; a headless run stops). Ignored
  /// where leaving is not available.
  void request() { requested_ = requested_ || available_; }
  bool requested() const { return requested_; }

 private:
  bool available_ = true;
  bool requested_ = false;
};

/// The app's replay viewer as the game sees it: whether the app can show the stage being flown
/// (it keeps the stage's input), and the game's ask to show it (a result panel's WATCH) or a run
/// downloaded from a stage board.
class RunWatch {
 public:
  bool available() const { return available_; }
  void setAvailable(bool on) { available_ = on; }
  /// Asks the app to show the stage's run from its start; ignored where no viewer is available.
  void request() { requested_ = requested_ || available_; }
  /// The ask, once: true when there was one (and it is cleared).
  bool take() { return std::exchange(requested_, false); }
  /// Asks the app to show another recorded run, given as its text (a board row's, downloaded);
  /// ignored where no viewer is available.
  void requestRecording(std::string text) {
    if (available_) recording_ = std::move(text);
  }
  /// That ask, once ("" when there was none).
  std::string takeRecording() { return std::exchange(recording_, std::string()); }

 private:
  bool available_ = false;
  bool requested_ = false;
  std::string recording_;
};

/// The platform bundle a world owns.
class Platform {
 public:
  Platform() { storage_.setLog(&log_); }
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  Log& log() { return log_; }
  Storage& storage() { return storage_; }
  Settings& settings() { return settings_; }
  Network& network() { return network_; }
  UrlOpener& urls() { return urls_; }
  AppExit& exit() { return exit_; }
  RunWatch& runWatch() { return runWatch_; }
  Haptics& haptics() { return haptics_; }
  PauseRequest& pauseRequest() { return pauseRequest_; }
  /// The device's preferred languages as locale tags ("en-US", "zh_TW", "zh-Hant-HK"), most
  /// preferred first; empty when the device says nothing. The app fills it (from the system only
  /// for play in a window), so that headless runs and tests never depend on the machine.
  const std::vector<std::string>& preferredLocales() const { return locales_; }
  void setPreferredLocales(std::vector<std::string> tags) { locales_ = std::move(tags); }

 private:
  Log log_;
  Storage storage_;
  Settings settings_;
  Network network_;
  UrlOpener urls_;
  AppExit exit_;
  RunWatch runWatch_;
  Haptics haptics_;
  PauseRequest pauseRequest_;
  std::vector<std::string> locales_;
};

/// The user's data folder for the game: $XDG_DATA_HOME/skyfold or ~/.local/share/skyfold.
std::string defaultDataFolder();
/// The game's content folder: share/skyfold/content beside an installed executable, else the
/// source tree's content/.
std::string defaultContentFolder();

}  // namespace sky
