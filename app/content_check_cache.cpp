/*
 * Keeps a short list of keys, each joining a content hash to a program identity, for checks that
 * passed. A start builds the identity, then the key, and asks whether the key is listed; after a
 * full check that found nothing wrong, the key is added at the front. An empty string means
 * "cannot tell" and carries through: an empty identity gives an empty key, which is neither found
 * nor stored.
 */
#include "app/content_check_cache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/content_stamp.h"
#include "engine/platform/bounded_input.h"

#ifndef SKY_PROGRAM_VERSION
// Used when the build names no version; the executable's size and time still help to tell such
// builds apart.
#define SKY_PROGRAM_VERSION "dev"
#endif

namespace sky::app {

namespace {

namespace fs = std::filesystem;

// Starts every line of the entry. Lines with another word are skipped on reading, so changing it
// drops all remembered checks.
constexpr const char* kEntryWord = "skyfold-content-check-passed";
// The keys of the last few clean checks, newest first: the game's content and a few other
// folders (a test's fixtures, a modder's copy) each keep theirs, and the file stays small.
constexpr size_t kKeysKept = 16;
constexpr size_t kMaxEntryFile = 64 * 1024;

fs::path entryPath(const std::string& cacheFolder) {
  return fs::path(cacheFolder) / "content-checks";
}

// The keys the entry holds; none when it is missing or not an entry.
std::vector<std::string> readKeys(const std::string& cacheFolder, std::string* why) {
  std::vector<std::string> keys;
  const std::optional<std::string> text =
      readRegularFile(entryPath(cacheFolder).string(), kMaxEntryFile, why);
  if (!text) return keys;
  const std::string word = std::string(kEntryWord) + ' ';
  size_t at = 0;
  while (at < text->size()) {
    size_t end = text->find('\n', at);
    if (end == std::string::npos) break;  // a line cut short is no key
    const std::string_view line(text->data() + at, end - at);
    // The key is the whole rest of the line, spaces included, so a key must not contain a line
    // break.
    if (line.substr(0, word.size()) == word) keys.emplace_back(line.substr(word.size()));
    at = end + 1;
  }
  if (keys.empty() && why) *why = "the cache entry holds no check";
  return keys;
}

}  // namespace

std::string contentCacheFolder(const std::string& given) {
  if (!given.empty()) return given;
  // A variable that is set but empty counts as unset, here and for HOME.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return (fs::path(xdg) / "skyfold").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".cache" / "skyfold").string();
  return {};
}

// Joins version, size and time with spaces, as in "dev 1000 5". The path comes from the /proc link
// to the running executable, so a system without it gets no identity.
std::string programIdentity() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const auto size = fs::file_size(exe, ec);
  if (ec) return {};
  const auto time = fs::last_write_time(exe, ec);
  if (ec) return {};
  return std::string(SKY_PROGRAM_VERSION) + ' ' + std::to_string(size) + ' ' +
         std::to_string(static_cast<long long>(time.time_since_epoch().count()));
}

// The identity is tested first, which saves hashing the whole folder when no key can come of it.
std::string contentCheckKey(const std::string& dir, const std::string& program) {
  if (program.empty()) return {};
  const std::string hash = contentHash(dir);
  if (hash.empty()) return {};
  return hash + ' ' + program;
}

bool rememberContentCheck(const std::string& cacheFolder, const std::string& key,
                          std::ostream& log) {
  if (cacheFolder.empty() || key.empty()) return false;
  std::vector<std::string> keys = readKeys(cacheFolder, nullptr);
  // A key already listed moves to the front instead of taking a second place.
  std::erase(keys, key);
  keys.insert(keys.begin(), key);
  // Adding to a full list makes 17 keys; the last one, the oldest, goes.
  if (keys.size() > kKeysKept) keys.resize(kKeysKept);
  std::error_code ec;
  // The error is not looked at here: if the folder is missing, opening the file below fails and is
  // reported.
  fs::create_directories(cacheFolder, ec);
  const fs::path entry = entryPath(cacheFolder);
  // Written aside and renamed, so that a reader sees the old entry or the new one, never half.
  fs::path aside = entry;
  aside += ".new";
  {
    std::ofstream out(aside, std::ios::trunc);
    for (const std::string& k : keys) out << kEntryWord << ' ' << k << '\n';
    // Flushing first brings write errors to light; a file that never opened fails this test as
    // well.
    if (!out.flush()) {
      log << "content check cache: cannot write " << aside.string() << "\n";
      fs::remove(aside, ec);
      return false;
    }
  }
  fs::rename(aside, entry, ec);
  if (ec) {
    log << "content check cache: cannot write " << entry.string() << ": " << ec.message() << "\n";
    fs::remove(aside, ec);
    return false;
  }
  return true;
}

bool contentCheckRemembered(const std::string& cacheFolder, const std::string& key,
                            std::string& why) {
  if (cacheFolder.empty()) {
    why = "no cache folder";
    return false;
  }
  if (key.empty()) {
    why = "the content or the program cannot be identified";
    return false;
  }
  std::string readWhy;
  const std::vector<std::string> keys = readKeys(cacheFolder, &readWhy);
  if (keys.empty()) {
    why = "not checked before (" + readWhy + ")";
    return false;
  }
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
    why = "the content or the program changed since the last check";
    return false;
  }
  return true;
}

}  // namespace sky::app
