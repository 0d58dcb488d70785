#include "app/content_check_cache.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <system_error>

#include "app/content_stamp.h"
#include "engine/platform/bounded_input.h"

#ifndef SKY_PROGRAM_VERSION
#define SKY_PROGRAM_VERSION "dev"
#endif

namespace sky::app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kEntryWord = "skyfold-content-check-passed";
constexpr size_t kMaxEntryFile = 1024;

// One entry per content folder, named by a hash of the folder's absolute path, so that two
// content folders (a test's fixture and the game's own) keep their entries apart.
fs::path entryPath(const std::string& cacheFolder, const std::string& dir) {
  std::error_code ec;
  fs::path abs = fs::absolute(dir, ec);
  const std::string name = (ec ? fs::path(dir) : abs).lexically_normal().generic_string();
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  char file[48];
  std::snprintf(file, sizeof file, "content-check-%016llx", static_cast<unsigned long long>(h));
  return fs::path(cacheFolder) / file;
}

}  // namespace

std::string contentCacheFolder(const std::string& given) {
  if (!given.empty()) return given;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return (fs::path(xdg) / "skyfold").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".cache" / "skyfold").string();
  return {};
}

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

std::string contentCheckKey(const std::string& dir, const std::string& program) {
  if (program.empty()) return {};
  const std::string hash = contentHash(dir);
  if (hash.empty()) return {};
  return hash + ' ' + program;
}

bool rememberContentCheck(const std::string& cacheFolder, const std::string& dir,
                          const std::string& key, std::ostream& log) {
  if (cacheFolder.empty() || key.empty()) return false;
  std::error_code ec;
  fs::create_directories(cacheFolder, ec);
  const fs::path entry = entryPath(cacheFolder, dir);
  // Written aside and renamed, so that a reader sees the old entry or the new one, never half.
  fs::path aside = entry;
  aside += ".new";
  {
    std::ofstream out(aside, std::ios::trunc);
    out << kEntryWord << ' ' << key << '\n';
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

bool contentCheckRemembered(const std::string& cacheFolder, const std::string& dir,
                            const std::string& key, std::string& why) {
  if (cacheFolder.empty()) {
    why = "no cache folder";
    return false;
  }
  if (key.empty()) {
    why = "the content or the program cannot be identified";
    return false;
  }
  std::string readWhy;
  const std::optional<std::string> text =
      readRegularFile(entryPath(cacheFolder, dir).string(), kMaxEntryFile, &readWhy);
  if (!text) {
    why = "not checked before (" + readWhy + ")";
    return false;
  }
  if (*text != std::string(kEntryWord) + ' ' + key + '\n') {
    why = "the content or the program changed since the last check";
    return false;
  }
  return true;
}

}  // namespace sky::app
