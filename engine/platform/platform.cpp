#include "engine/platform/platform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/portable.h"

extern char** environ;

namespace sky {

// --- Log ---

void Log::write(std::string_view line) {
  lines_.emplace_back(line);
  if (echo_) std::cerr << line << '\n';
}

bool Log::contains(std::string_view part) const {
  for (const std::string& l : lines_)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// --- Storage ---

void Storage::setFolder(std::string folder) {
  folder_ = std::move(folder);
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
}

std::string Storage::path(std::string_view name) const {
  std::string p = folder_;
  if (p.empty() || p.back() != '/') p += '/';
  p += name;
  return p;
}

// File names are plain names inside the data folder: no separators, no "..".
static bool plainName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

bool Storage::exists(std::string_view name) const {
  if (!plainName(name)) return false;
  std::error_code ec;
  return std::filesystem::exists(path(name), ec);
}

std::optional<std::string> Storage::read(std::string_view name) const {
  if (!plainName(name)) return std::nullopt;
  std::ifstream in(path(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

bool Storage::write(std::string_view name, std::string_view text, std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!plainName(name)) return fail("invalid file name");
  std::string target = path(name);
  std::string tmp = target + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(std::string("cannot create ") + tmp + ": " + std::strerror(errno));
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string why = std::string("cannot write ") + tmp + ": " + std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail(why);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    std::string why = std::string("cannot flush ") + tmp + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  if (::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return fail(std::string("cannot close ") + tmp + ": " + std::strerror(errno));
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    std::string why = std::string("cannot replace ") + target + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  // Make the rename itself durable.
  int dfd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  portable::filesChanged();
  return true;
}

bool Storage::rename(std::string_view from, std::string_view to) const {
  if (!plainName(from) || !plainName(to)) return false;
  const bool done = ::rename(path(from).c_str(), path(to).c_str()) == 0;
  if (done) portable::filesChanged();
  return done;
}

bool Storage::remove(std::string_view name) const {
  if (!plainName(name)) return false;
  const bool done = ::unlink(path(name).c_str()) == 0;
  if (done) portable::filesChanged();
  return done;
}

// --- Settings ---

static constexpr const char* kSettingsFile = "settings.json";

void Settings::attach(Storage* storage, Log* log) {
  storage_ = storage;
  log_ = log;
  reload();
}

void Settings::reload() {
  values_.clear();
  if (!storage_) return;
  auto text = storage_->read(kSettingsFile);
  if (!text) return;
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    // Keep the unreadable file aside instead of overwriting it at the next change.
    std::string aside = std::string(kSettingsFile) + ".corrupt";
    storage_->rename(kSettingsFile, aside);
    if (log_)
      log_->write("settings: unreadable settings.json kept as " + aside + "; using defaults");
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
  if (it == values_.end() || it->second.isText) return fallback;
  return it->second.number;
}

void Settings::setInt(std::string_view key, int value) {
  Value v;
  v.number = value;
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

bool UrlOpener::open(const std::string& url) {
  opened_.push_back(url);
  if (recordOnly_) return true;
  if (portable::kBrowser) return portable::openUrlInPage(url);
  // The URL is one argument of the opener: no shell ever sees it.
  pid_t pid;
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  int rc =
      posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) return false;
  int status = 0;
  waitpid(pid, &status, WNOHANG);
  return true;
}

std::string defaultDataFolder() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/skyfold";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/skyfold";
  return "skyfold-data";
}

std::string defaultContentFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto installed = exe.parent_path().parent_path() / "share" / "skyfold" / "content";
    if (std::filesystem::is_directory(installed, ec)) return installed.string();
  }
  std::string dir = SKY_SOURCE_DIR;
  dir += "/content";
  return dir;
}

}  // namespace sky
