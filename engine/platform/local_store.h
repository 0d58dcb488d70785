// The local store of the game services: leaderboards (ranked, dated), achievements and events,
// kept in one file of the data folder and written with an atomic replace after every change.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/game_services.h"

namespace sky {

class Log;
class Storage;

/// Days of scores kept per player and leaderboard beside the all-time best (a daily page needs
/// today's, a weekly one the last seven). Keeps the store file small.
inline constexpr size_t kScoreDaysKept = 31;
/// Players kept per leaderboard (the lowest best score goes first).
inline constexpr size_t kPlayersPerBoard = 100;

/// Name of the store file in the data folder.
inline constexpr const char* kServicesStoreFile = "services.json";

/// Leaderboards, achievements and events of the local back end.
class LocalStore {
 public:
  /// The store in the file `file` of `storage`, read at the first use.
  LocalStore(Storage& storage, Log& log, std::string file = kServicesStoreFile);

  /// Records a score of a player on a leaderboard at `nowMs`; each player keeps the best score of
  /// each day. False when the store cannot be written.
  bool reportScore(std::string_view board, std::string_view playerId, std::string_view playerName,
                   int64_t score, int64_t nowMs);
  /// The ranked rows of a leaderboard over `span` up to `nowMs`: each player's best score in
  /// the span, best first (equal scores share a rank; the earlier one is listed first).
  std::vector<LeaderboardScore> scores(std::string_view board, TimeSpan span, int64_t nowMs);

  /// The leaderboards that hold scores, by name.
  std::vector<std::string> boards();

  /// An achievement's state (`totalSteps` as defined).
  AchievementState achievement(std::string_view id, int32_t totalSteps);
  /// Unlocks an achievement at `nowMs`; false when the store cannot be written.
  bool unlock(std::string_view id, int32_t totalSteps, int64_t nowMs);
  /// Adds steps to an achievement, unlocking it at `totalSteps`.
  bool increment(std::string_view id, int32_t steps, int32_t totalSteps, int64_t nowMs);

  /// Adds `amount` to an event's count.
  bool incrementEvent(std::string_view id, uint64_t amount);
  /// An event's count (nothing when it never happened).
  std::optional<uint64_t> eventCount(std::string_view id);
  /// Every event that happened, by id.
  std::vector<ServiceEvent> events();

 private:
  struct Day {
    int64_t day = 0;  // days since 1970 (UTC)
    int64_t score = 0;
    int64_t time = 0;  // when the day's best was reported
  };
  struct Player {
    std::string name;
    Day best;               // all-time best
    std::vector<Day> days;  // best of each recent day, oldest first
  };
  struct Achievement {
    int32_t steps = 0;
    bool unlocked = false;
    int64_t time = 0;
  };
  void load();
  bool save();

  Storage& storage_;
  Log& log_;
  std::string file_;
  bool loaded_ = false;
  // Why the file must not be replaced ("" when it may): it is there but could not be read.
  std::string heldBack_;
  std::map<std::string, std::map<std::string, Player, std::less<>>, std::less<>> boards_;
  std::map<std::string, Achievement, std::less<>> achievements_;
  std::map<std::string, uint64_t, std::less<>> events_;
};

}  // namespace sky
