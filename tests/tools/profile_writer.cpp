// Helper of the reliability suite: writes the profile the way the game does, so that scripts can
// kill it mid-save or make its system calls fail, and checks what a start finds afterwards.
//
//   sky_profile_writer loop DIR [--in-place]  save forever; print each saved sequence number
//   sky_profile_writer once DIR COINS         load, set the coins, save once (exit 1 on failure)
//   sky_profile_writer check DIR ACKED        start on DIR and judge its "save" (exit codes below)
//   sky_profile_writer show DIR               print "COINS STARS" of its "save", or "none" or
//                                             "damaged"
//
// `--in-place` is the control: it overwrites "save" in place in small pieces, as a naive writer
// would, to show that the kill test detects torn files.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "app/data_folder.h"
#include "engine/core/world.h"
#include "game/core/data_manager.h"

namespace {

// Exit codes of `check`.
constexpr int kWhole = 0;     // a whole profile at least as new as the last acknowledged save
constexpr int kTorn = 3;      // "save" is not a profile
constexpr int kStale = 4;     // a whole profile older than an acknowledged save
constexpr int kLost = 5;      // no "save" although a save was acknowledged
constexpr int kLeftover = 6;  // temporary files survived the start

// A record whose text length changes with the sequence number, so that a torn write shows.
PlayerData recordFor(long seq) {
  PlayerData p = defaultPlayerData();
  p.coin = static_cast<float>(seq);
  p.totalScore = static_cast<int32_t>(seq);
  p.chosenStage = "A_STAGE_" + std::string(static_cast<size_t>(seq % 97), '7');
  return p;
}

void ack(long seq) {
  char buf[32];
  int n = std::snprintf(buf, sizeof buf, "%ld\n", seq);
  ssize_t ignored = ::write(STDOUT_FILENO, buf, static_cast<size_t>(n));
  (void)ignored;
}

bool writeInPlace(const std::string& path, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  constexpr size_t kPiece = 64;
  for (size_t at = 0; at < text.size(); at += kPiece) {
    size_t n = std::min(kPiece, text.size() - at);
    if (::write(fd, text.data() + at, n) != static_cast<ssize_t>(n)) {
      ::close(fd);
      return false;
    }
  }
  bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

sky::WorldConfig at(const std::string& dir) {
  sky::WorldConfig c;
  c.dataDir = dir;
  return c;
}

int loop(const std::string& dir, bool inPlace) {
  sky::World w(at(dir));
  w.platform().log().setEcho(false);
  DataManager* dm = w.create("DataManager")->add<DataManager>();
  for (long seq = 1;; ++seq) {
    dm->nowPlayer = recordFor(seq);
    bool ok = inPlace ? writeInPlace(w.platform().storage().path(kSaveFileName),
                                     playerDataToJson(dm->nowPlayer))
                      : dm->saveProfileNow();
    if (!ok) {
      std::cerr << "sky_profile_writer: save failed: " << dm->saveFailure() << "\n";
      return 1;
    }
    ack(seq);
  }
}

int once(const std::string& dir, float coins) {
  std::ostringstream warnings;
  sky::app::DataFolder folder;
  folder.open(dir, warnings);
  sky::World w(at(dir));
  w.platform().log().setEcho(false);
  folder.attach(w);
  DataManager* dm = w.create("DataManager")->add<DataManager>();
  dm->nowPlayer.coin = coins;
  if (!dm->saveProfileNow()) {
    std::cout << "failed: " << dm->saveFailure() << "\n";
    return 1;
  }
  std::cout << "saved\n";
  return 0;
}

int check(const std::string& dir, long acked) {
  int stale = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".tmp") != std::string::npos) ++stale;
  if (stale > 0) std::cout << "cleaned " << stale << " ";
  // What the next start does first: take the folder, which removes stale temporary files.
  std::ostringstream warnings;
  {
    sky::app::DataFolder folder;
    folder.open(dir, warnings);
  }
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".tmp") != std::string::npos) {
      std::cout << "leftover " << e.path().filename().string() << "\n";
      return kLeftover;
    }
  sky::Storage storage;
  storage.setFolder(dir);
  std::string error;
  std::optional<std::string> text = storage.read(kSaveFileName, &error);
  if (!text) {
    std::cout << (acked > 0 ? "lost" : "none") << "\n";
    return acked > 0 ? kLost : kWhole;
  }
  PlayerData p = defaultPlayerData();
  if (!playerDataFromJson(*text, p, &error)) {
    std::cout << "torn (" << error << ")\n";
    return kTorn;
  }
  if (static_cast<long>(p.coin) < acked) {
    std::cout << "stale (" << static_cast<long>(p.coin) << " < " << acked << ")\n";
    return kStale;
  }
  std::cout << "whole " << static_cast<long>(p.coin) << "\n";
  return kWhole;
}

int show(const std::string& dir) {
  sky::Storage storage;
  storage.setFolder(dir);
  std::string error;
  sky::ReadFailure failure = sky::ReadFailure::None;
  std::optional<std::string> text = storage.read(kSaveFileName, &error, kMaxProfileBytes, &failure);
  PlayerData p = defaultPlayerData();
  if (!text)
    std::cout << (failure == sky::ReadFailure::Missing ? "none" : "damaged") << "\n";
  else if (!playerDataFromJson(*text, p, &error))
    std::cout << "damaged\n";
  else
    std::cout << static_cast<long>(p.coin) << " " << p.starTotal << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "loop" && argc >= 3)
    return loop(argv[2], argc > 3 && !std::strcmp(argv[3], "--in-place"));
  if (mode == "once" && argc == 4) return once(argv[2], std::strtof(argv[3], nullptr));
  if (mode == "check" && argc == 4) return check(argv[2], std::strtol(argv[3], nullptr, 10));
  if (mode == "show" && argc == 3) return show(argv[2]);
  std::cerr
      << "usage: sky_profile_writer loop DIR [--in-place] | once DIR COINS | check DIR ACKED | "
         "show DIR\n";
  return 2;
}
