#include "engine/platform/platform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/bounded_input.h"

#include "engine/core/portable.h"

extern char** environ;

namespace sky {

// --- Log ---

void Log::write(std::string_view line) {
  // Kept even with echo off, so contains() sees the line either way.
  lines_.emplace_back(line);
  if (echo_) std::cerr << line << '\n';
}

bool Log::contains(std::string_view part) const {
  for (const std::string& l : lines_)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// --- Storage ---

std::string badFolderName(std::string_view folder) {
  if (folder.empty()) return "the folder name is empty";
  for (char c : folder)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      return "the folder name holds a control character";
  return "";
}

void Storage::setFolder(std::string folder) {
  // The writer writes into the folder it was made for: it finishes there and goes.
  finishWrites();
  writer_.reset();
  folder_ = std::move(folder);
  folderProblem_.clear();
  if (folder_.empty()) {
    folderProblem_ = "there is no data folder";
    return;
  }
  if (std::string bad = badFolderName(folder_); !bad.empty()) {
    // Refused as a whole: a path built from it would name another file.
    folderProblem_ = bad;
    folder_.clear();
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (std::filesystem::is_directory(folder_)) return;
  if (std::filesystem::exists(folder_))
    folderProblem_ = folder_ + " is not a folder";
  else
    folderProblem_ = "cannot create the folder " + folder_ + ": " + ec.message();
}

std::string Storage::path(std::string_view name) const {
  std::string p = folder_;
  // Adds a slash only where one is lacking: "/a" and "/a/" both give "/a/x" for "x".
  if (p.empty() || p.back() != '/') p += '/';
  p += name;
  return p;
}

// File names are plain names inside the data folder: no separators, no "..".
static bool plainName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

bool Storage::exists(std::string_view name) const {
  if (!plainName(name) || folder_.empty()) return false;
  settle(name);
  struct stat st {};
  return ::lstat(path(name).c_str(), &st) == 0;
}

std::optional<std::string> Storage::read(std::string_view name, std::string* error, size_t maxBytes,
                                         ReadFailure* failure) const {
  ReadFailure kind = ReadFailure::Unreadable;
  if (failure) *failure = kind;
  if (folder_.empty()) {
    if (error) *error = folderProblem_;
    return std::nullopt;
  }
  if (!plainName(name)) {
    if (error) *error = "invalid file name";
    return std::nullopt;
  }
  settle(name);
  // A failing read of a device that recovers (a busy card, a network folder) is tried again
  // before the caller decides anything about the file.
  constexpr int kAttempts = 3;
  for (int attempt = 1;; ++attempt) {
    std::optional<std::string> text = readRegularFile(path(name), maxBytes, error, &kind);
    if (failure) *failure = kind;
    if (text || kind != ReadFailure::Unreadable || attempt == kAttempts) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
  }
}

namespace {
constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kTempSuffixLength = 6;  // the XXXXXX of mkostemp
}  // namespace

void Storage::noteUnsaved(std::string_view name, std::string why) const {
  unsaved_.insert_or_assign(std::string(name), std::move(why));
}

std::string Storage::unsavedReason(std::string_view name) const {
  takeOutcomes();
  auto it = unsaved_.find(name);
  return it == unsaved_.end() ? std::string() : it->second;
}

std::string Storage::unsaved() const {
  takeOutcomes();
  return unsaved_.empty() ? std::string()
                          : unsaved_.begin()->first + ": " + unsaved_.begin()->second;
}

namespace {

// Replaces `folder`/`name` with `text` atomically: a temporary file of this write's own, written
// whole, flushed and closed, renamed over the target, and the folder flushed so that the rename
// itself is durable. On failure the old file stays and `error` says why. Touches nothing but the
// disk: the background writer calls it on its own thread.
bool replaceFile(const std::string& folder, const std::string& target, std::string_view text,
                 std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // A temporary name of this write's own: two writers never share (and tear) one file.
  std::string tmp = target + std::string(kTempMark) + std::string(kTempSuffixLength, 'X');
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return fail("cannot create a file in " + folder + ": " + std::strerror(errno));
  ::fchmod(fd, 0644);
  auto abandon = [&](const char* what) {
    std::string why = std::string(what) + " " + tmp + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail(why);
  };
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("cannot write");
    }
    if (n == 0) {
      errno = ENOSPC;
      return abandon("cannot write");
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return abandon("cannot flush");
  if (::close(fd) != 0) {
    std::string why = "cannot close " + tmp + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    std::string why = "cannot replace " + target + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  // Make the rename itself durable.
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace

Storage::Storage() = default;

Storage::~Storage() {
  // Every save asked for reaches the disk before the folder (and its lock) is let go.
  finishWrites();
}

void Storage::settle(std::string_view name) const {
  if (!writer_) return;
  if (name.empty())
    writer_->waitAll();
  else
    writer_->waitFor(name);
}

void Storage::takeOutcomes() const {
  if (!writer_) return;
  for (BackgroundWriter::Outcome& o : writer_->takeOutcomes()) {
    if (o.written) {
      ++filesWritten_;
      if (auto it = unsaved_.find(o.name); it != unsaved_.end()) unsaved_.erase(it);
      portable::filesChanged();
      continue;
    }
    if (log_)
      log_->write("storage: writing \"" + o.name + "\" failed (" + o.error +
                  "); the previous file is kept");
    noteUnsaved(o.name, std::move(o.error));
  }
}

void Storage::finishWrites() const {
  settle("");
  takeOutcomes();
}

void Storage::finishWrites(std::string_view name) const {
  settle(name);
  takeOutcomes();
}

bool Storage::write(std::string_view name, std::string_view text, std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    noteUnsaved(name, why);
    return false;
  };
  if (!refused_.empty()) return fail(refused_);
  if (folder_.empty()) return fail(folderProblem_);
  if (!plainName(name)) return fail("invalid file name");
  // A save of the file asked for earlier must not land over this newer text.
  finishWrites(name);
  std::string why;
  if (!replaceFile(folder_, path(name), text, &why)) return fail(why);
  ++filesWritten_;
  portable::filesChanged();
  if (auto it = unsaved_.find(name); it != unsaved_.end()) unsaved_.erase(it);
  return true;
}

bool Storage::save(std::string_view name, std::string text, std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    noteUnsaved(name, why);
    return false;
  };
  if (!refused_.empty()) return fail(refused_);
  if (folder_.empty()) return fail(folderProblem_);
  if (!plainName(name)) return fail("invalid file name");
  takeOutcomes();
  if (!writer_) {
    // Bound to the folder of now: setFolder waits for the writes before it changes folder.
    writer_ = std::make_unique<BackgroundWriter>(
        [folder = folder_](const std::string& file, const std::string& text, std::string* why) {
          std::string target = folder;
          if (target.back() != '/') target += '/';
          target += file;
          return replaceFile(folder, target, text, why);
        });
  }
  writer_->queue(std::string(name), std::move(text));
  // In a build without threads the write is done: its outcome is known now.
  if constexpr (!portable::kThreads) takeOutcomes();
  return true;
}

std::string Storage::keepAside(std::string_view name) const {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string base = std::string(name) + ".corrupt-" + stamp;
  std::string aside = base;
  // Bounded: a folder that answers "exists" for every name must not hold the game.
  constexpr int kMaxTries = 1000;
  for (int i = 2; exists(aside); ++i) {
    if (i > kMaxTries) return "";
    aside = base + "-" + std::to_string(i);
  }
  return rename(name, aside) ? aside : std::string();
}

bool Storage::rename(std::string_view from, std::string_view to) const {
  if (!refused_.empty() || folder_.empty() || !plainName(from) || !plainName(to)) return false;
  finishWrites(from);
  finishWrites(to);
  const bool done = ::rename(path(from).c_str(), path(to).c_str()) == 0;
  if (done) portable::filesChanged();
  return done;
}

bool Storage::remove(std::string_view name) const {
  if (!refused_.empty() || folder_.empty() || !plainName(name)) return false;
  finishWrites(name);
  const bool done = ::unlink(path(name).c_str()) == 0;
  if (done) portable::filesChanged();
  return done;
}

int Storage::removeStaleTemporaries(std::string_view name) const {
  if (!refused_.empty() || folder_.empty() || !plainName(name)) return 0;
  finishWrites(name);
  // "NAME.tmp" is the temporary name of earlier builds, "NAME.tmp-XXXXXX" today's.
  const std::string legacy = std::string(name) + ".tmp";
  const std::string prefix = std::string(name) + std::string(kTempMark);
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string file = it->path().filename().string();
    const bool ours = file == legacy || (file.size() == prefix.size() + kTempSuffixLength &&
                                         file.compare(0, prefix.size(), prefix) == 0);
    std::error_code typeEc;
    if (ours && it->is_regular_file(typeEc) && ::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

// --- Folder lock ---

namespace {
constexpr const char* kLockFile = "lock";
}  // namespace

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

FolderLock::State FolderLock::acquire(const std::string& folder) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  holder_ = 0;
  problem_.clear();
  std::string file = folder;
  if (file.empty() || file.back() != '/') file += '/';
  file += kLockFile;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    problem_ = "cannot open " + file + ": " + std::strerror(errno);
    return state_ = State::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    if (err == EWOULDBLOCK) {
      char buf[32] = {};
      ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
      if (n > 0) holder_ = std::strtol(buf, nullptr, 10);
      ::close(fd);
      return state_ = State::HeldElsewhere;
    }
    problem_ = "cannot lock " + file + ": " + std::strerror(err);
    ::close(fd);
    return state_ = State::Unavailable;
  }
  // The holder's process id, for the message another copy shows.
  std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    ssize_t ignored = ::pwrite(fd, pid.data(), pid.size(), 0);
    (void)ignored;
  }
  fd_ = fd;
  return state_ = State::Held;
}

// --- Settings ---

static constexpr const char* kSettingsFile = Settings::kFile;
// Settings are one flat object; anything deeper is not a settings file.
static constexpr int kMaxSettingsDepth = 8;

// Drops the values held so far and loads from the new storage. With a null storage the store is
// empty and save() returns false; a null log only silences messages.
void Settings::attach(Storage* storage, Log* log) {
  storage_ = storage;
  log_ = log;
  reload();
}

void Settings::reload() {
  values_.clear();
  heldBack_.clear();
  if (!storage_) return;
  std::string why;
  ReadFailure failure = ReadFailure::None;
  auto text = storage_->read(kSettingsFile, &why, kMaxStoredFileBytes, &failure);
  if (!text && failure == ReadFailure::Missing) return;
  if (!text && failure == ReadFailure::Unreadable) {
    heldBack_ = std::string(kSettingsFile) + " could not be read (" + why + ")";
    if (log_) log_->write("settings: " + heldBack_ + "; using defaults without saving over it");
    return;
  }
  nlohmann::json j;
  if (text) {
    if (jsonTooDeepAt(*text, kMaxSettingsDepth) != std::string_view::npos)
      why = "nested too deep";
    else
      j = nlohmann::json::parse(*text, nullptr, false);
    if (why.empty() && (j.is_discarded() || !j.is_object())) why = "not a JSON object";
  }
  if (!why.empty()) {
    // Keep the unreadable file aside instead of overwriting it at the next change.
    std::string aside = storage_->keepAside(kSettingsFile);
    if (log_)
      log_->write("settings: unreadable settings.json (" + why + ") " +
                  (aside.empty() ? "could not be kept aside" : "kept as " + aside) +
                  "; using defaults");
    return;
  }
  for (auto& [k, v] : j.items()) {
    Value val;
    if (v.is_string()) {
      val.isText = true;
      val.text = v.get<std::string>();
    } else if (v.is_number()) {
      // NOTE: a value beyond the int range (a hand-edited file) is clamped; the plain cast would be
      // undefined behaviour.
      double d = v.get<double>();
      double clamped = std::clamp(d, double(INT32_MIN), double(INT32_MAX));
      if (clamped != d && log_) log_->write("settings: " + k + " out of range, clamped");
      val.number = static_cast<int>(clamped);
    } else {
      continue;
    }
    values_[k] = std::move(val);
  }
}

bool Settings::save() {
  if (!storage_) return false;
  if (!heldBack_.empty()) {
    if (log_) log_->write("settings: not saved: " + heldBack_);
    storage_->noteUnsaved(kSettingsFile, heldBack_);
    return false;
  }
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) {
    if (v.isText)
      j[k] = v.text;
    else
      j[k] = v.number;
  }
  std::string err;
  if (!storage_->write(kSettingsFile, j.dump(), &err)) {
    if (log_) log_->write("settings: not saved: " + err);
    return false;
  }
  return true;
}

int Settings::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  // A text is not converted: asking for it as an integer gives the fallback.
  if (it == values_.end() || it->second.isText) return fallback;
  return it->second.number;
}

void Settings::setInt(std::string_view key, int value) {
  Value v;
  v.number = value;
  // The whole entry is replaced, so an integer can take over a text key. The value stays in memory
  // even when save() fails.
  values_[std::string(key)] = v;
  save();
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->second.isText) return std::string(fallback);
  return it->second.text;
}

void Settings::setString(std::string_view key, std::string value) {
  Value v;
  v.isText = true;
  v.text = std::move(value);
  values_[std::string(key)] = std::move(v);
  save();
}

bool Settings::has(std::string_view key) const {
  return values_.count(key) != 0;
}

void Settings::remove(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  save();
}

// --- URLs ---

namespace {
double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

UrlOpener::~UrlOpener() {
  if (child_ > 0) earlier_.push_back(child_);
  reapEarlier();
}

void UrlOpener::reapEarlier() {
  int status = 0;
  std::erase_if(earlier_, [&](int pid) { return waitpid(pid, &status, WNOHANG) != 0; });
}

bool UrlOpener::open(const std::string& url) {
  opened_.push_back(url);
  ++attempts_;
  if (child_ > 0) earlier_.push_back(child_);
  child_ = 0;
  reapEarlier();
  if (recordOnly_) {
    last_ = recordedOutcome_;
    return last_ != UrlOpenResult::Failed;
  }
  if (portable::kBrowser) {
    // The page's window.open answers at once: null when the browser blocked the page.
    last_ = portable::openUrlInPage(url) ? UrlOpenResult::Opened : UrlOpenResult::Failed;
    return last_ == UrlOpenResult::Opened;
  }
  // The URL is one argument of the opener: no shell ever sees it.
  pid_t pid;
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  int rc =
      posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) {
    last_ = UrlOpenResult::Failed;
    return false;
  }
  child_ = pid;
  childStarted_ = steadySeconds();
  last_ = UrlOpenResult::Pending;
  return true;
}

UrlOpenResult UrlOpener::lastResult() {
  reapEarlier();
  if (last_ != UrlOpenResult::Pending || child_ <= 0) return last_;
  int status = 0;
  const pid_t done = waitpid(child_, &status, WNOHANG);
  if (done == child_) {
    child_ = 0;
    last_ = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? UrlOpenResult::Opened
                                                          : UrlOpenResult::Failed;
  } else if (done < 0) {
    // Its exit cannot be waited for (the process ignores its children's exits): the opener did
    // start, and nothing says it failed.
    child_ = 0;
    last_ = UrlOpenResult::Opened;
  } else if (steadySeconds() - childStarted_ >= kStillRunningSeconds) {
    earlier_.push_back(child_);
    child_ = 0;
    last_ = UrlOpenResult::Opened;
  }
  return last_;
}

std::string defaultDataFolder() {
  // A variable set to an empty string counts as unset.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/skyfold";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/skyfold";
  return "skyfold-data";
}

std::string defaultContentFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Two levels up from the executable: /opt/g/bin/g leads to /opt/g/share/skyfold/content.
    auto installed = exe.parent_path().parent_path() / "share" / "skyfold" / "content";
    if (std::filesystem::is_directory(installed, ec)) return installed.string();
  }
  std::string dir = SKY_SOURCE_DIR;
  dir += "/content";
  return dir;
}

}  // namespace sky
