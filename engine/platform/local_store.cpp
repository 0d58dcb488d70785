#include "engine/platform/local_store.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/json_fields.h"
#include "engine/platform/platform.h"

namespace sky {

namespace {

using Json = nlohmann::json;
constexpr int64_t kMsPerDay = 24 * 60 * 60 * 1000LL;
constexpr const char* kFormat = "skyfold-services";

// Days since 1970 of a time, rounded down (no overflow at either end of the range).
int64_t dayOf(int64_t ms) {
  const int64_t day = ms / kMsPerDay;
  return (ms % kMsPerDay < 0) ? day - 1 : day;
}

using json_fields::member;
using json_fields::whole;

}  // namespace

LocalStore::LocalStore(Storage& storage, Log& log, std::string file)
    : storage_(storage), log_(log), file_(std::move(file)) {}

void LocalStore::load() {
  if (loaded_) return;
  loaded_ = true;
  if (!storage_.exists(file_)) return;
  std::string why;
  ReadFailure failure = ReadFailure::None;
  std::optional<std::string> text = storage_.read(file_, &why, kMaxStoredFileBytes, &failure);
  if (!text && failure == ReadFailure::Unreadable) {
    heldBack_ = "\"" + file_ + "\" could not be read (" + why + ")";
    log_.write("services: " + heldBack_ + "; starting empty without saving over it");
    return;
  }
  const Json j = text ? Json::parse(*text, nullptr, false) : Json(Json::value_t::discarded);
  const Json& format = member(j, "format");
  if (!format.is_string() || format.get<std::string>() != kFormat) {
    // Keep what cannot be read; the next change starts a fresh store beside it.
    const std::string aside = storage_.keepAside(file_);
    log_.write("services: \"" + file_ + "\" is not a store of the game services; " +
               (aside.empty() ? "it could not be kept aside" : "kept as \"" + aside + "\"") +
               ", starting empty");
    return;
  }
  int skipped = 0;
  if (const Json& boards = member(j, "leaderboards"); boards.is_object()) {
    for (auto& [board, players] : boards.items()) {
      if (!players.is_object()) {
        ++skipped;
        continue;
      }
      for (auto& [id, p] : players.items()) {
        const Json& name = member(p, "name");
        const Json& days = member(p, "days");
        if (!name.is_string() || !days.is_array()) {
          ++skipped;
          continue;
        }
        Player player;
        player.name = name.get<std::string>();
        const Json& b = member(p, "best");
        auto bestScore = whole<int64_t>(member(b, "score"));
        auto bestTime = whole<int64_t>(member(b, "time"));
        if (!bestScore || !bestTime) {
          ++skipped;
          continue;
        }
        player.best = {dayOf(*bestTime), *bestScore, *bestTime};
        for (const Json& d : days) {
          auto day = whole<int64_t>(member(d, "day"));
          auto score = whole<int64_t>(member(d, "score"));
          auto time = whole<int64_t>(member(d, "time"));
          if (!day || !score || !time) {
            ++skipped;
            continue;
          }
          player.days.push_back({*day, *score, *time});
        }
        std::sort(player.days.begin(), player.days.end(),
                  [](const Day& a, const Day& b) { return a.day < b.day; });
        boards_[board][id] = std::move(player);
      }
    }
  }
  if (const Json& ach = member(j, "achievements"); ach.is_object()) {
    for (auto& [id, a] : ach.items()) {
      auto steps = whole<int32_t>(member(a, "steps"));
      auto time = whole<int64_t>(member(a, "time"));
      const Json& unlocked = member(a, "unlocked");
      if (!steps || !time || !unlocked.is_boolean()) {
        ++skipped;
        continue;
      }
      achievements_[id] = {*steps, unlocked.get<bool>(), *time};
    }
  }
  if (const Json& ev = member(j, "events"); ev.is_object()) {
    for (auto& [id, n] : ev.items()) {
      if (auto count = whole<uint64_t>(n))
        events_[id] = *count;
      else
        ++skipped;
    }
  }
  if (skipped > 0)
    log_.write("services: " + std::to_string(skipped) + " unusable entries of \"" + file_ +
               "\" skipped");
}

bool LocalStore::save() {
  if (!heldBack_.empty()) {
    log_.write("services: not written: " + heldBack_);
    storage_.noteUnsaved(file_, heldBack_);
    return false;
  }
  Json j = Json::object();
  j["format"] = kFormat;
  j["version"] = 1;
  Json boards = Json::object();
  for (const auto& [board, players] : boards_) {
    Json b = Json::object();
    for (const auto& [id, p] : players) {
      Json days = Json::array();
      for (const Day& d : p.days)
        days.push_back({{"day", d.day}, {"score", d.score}, {"time", d.time}});
      b[id] = {{"name", p.name},
               {"best", {{"score", p.best.score}, {"time", p.best.time}}},
               {"days", std::move(days)}};
    }
    boards[board] = std::move(b);
  }
  j["leaderboards"] = std::move(boards);
  Json ach = Json::object();
  for (const auto& [id, a] : achievements_)
    ach[id] = {{"steps", a.steps}, {"unlocked", a.unlocked}, {"time", a.time}};
  j["achievements"] = std::move(ach);
  Json ev = Json::object();
  for (const auto& [id, n] : events_) ev[id] = n;
  j["events"] = std::move(ev);
  std::string error;
  // NOTE: names came from the settings and the account; replace what is not UTF-8 rather than
  // throw while writing.
  if (!storage_.write(file_, j.dump(-1, ' ', false, Json::error_handler_t::replace), &error)) {
    log_.write("services: \"" + file_ + "\" not written (" + error + ")");
    return false;
  }
  return true;
}

bool LocalStore::reportScore(std::string_view board, std::string_view playerId,
                             std::string_view playerName, int64_t score, int64_t nowMs) {
  load();
  auto& players = boards_[std::string(board)];
  const bool known = players.count(playerId) != 0;
  Player& p = players[std::string(playerId)];
  p.name = playerName;
  const int64_t today = dayOf(nowMs);
  if (!known || score > p.best.score) p.best = {today, score, nowMs};
  if (!p.days.empty() && p.days.back().day == today) {
    if (score > p.days.back().score) p.days.back() = {today, score, nowMs};
  } else {
    p.days.push_back({today, score, nowMs});
  }
  if (p.days.size() > kScoreDaysKept)
    p.days.erase(p.days.begin(), p.days.end() - static_cast<std::ptrdiff_t>(kScoreDaysKept));
  if (players.size() > kPlayersPerBoard) {
    // The board is full: the player with the lowest best score leaves it.
    auto lowest = players.end();
    int64_t lowestBest = std::numeric_limits<int64_t>::max();
    for (auto it = players.begin(); it != players.end(); ++it) {
      if (it->first != playerId && it->second.best.score < lowestBest) {
        lowestBest = it->second.best.score;
        lowest = it;
      }
    }
    if (lowest != players.end()) players.erase(lowest);
  }
  return save();
}

std::vector<LeaderboardScore> LocalStore::scores(std::string_view board, TimeSpan span,
                                                 int64_t nowMs) {
  load();
  std::vector<LeaderboardScore> rows;
  auto it = boards_.find(board);
  if (it == boards_.end()) return rows;
  const int64_t today = dayOf(nowMs);
  const int64_t firstDay = span == TimeSpan::Daily    ? today
                           : span == TimeSpan::Weekly ? today - 6
                                                      : std::numeric_limits<int64_t>::min();
  for (const auto& [id, p] : it->second) {
    const Day* best = span == TimeSpan::AllTime ? &p.best : nullptr;
    if (!best)
      for (const Day& d : p.days)
        if (d.day >= firstDay && d.day <= today && (!best || d.score > best->score)) best = &d;
    if (!best) continue;
    LeaderboardScore row;
    row.value = best->score;
    row.playerId = id;
    row.playerName = p.name;
    row.date = best->time;
    rows.push_back(std::move(row));
  }
  std::sort(rows.begin(), rows.end(), [](const LeaderboardScore& a, const LeaderboardScore& b) {
    if (a.value != b.value) return a.value > b.value;
    if (a.date != b.date) return a.date < b.date;
    return a.playerId < b.playerId;
  });
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i].rank = (i > 0 && rows[i].value == rows[i - 1].value) ? rows[i - 1].rank
                                                                 : static_cast<int64_t>(i + 1);
  return rows;
}

std::vector<std::string> LocalStore::boards() {
  load();
  std::vector<std::string> out;
  for (const auto& [name, players] : boards_)
    if (!players.empty()) out.push_back(name);
  return out;
}

AchievementState LocalStore::achievement(std::string_view id, int32_t totalSteps) {
  load();
  AchievementState s;
  s.id = id;
  s.totalSteps = std::max(totalSteps, 1);
  if (auto it = achievements_.find(id); it != achievements_.end()) {
    s.unlocked = it->second.unlocked;
    s.steps = it->second.steps;
    s.date = it->second.time;
  }
  return s;
}

bool LocalStore::unlock(std::string_view id, int32_t totalSteps, int64_t nowMs) {
  load();
  Achievement& a = achievements_[std::string(id)];
  if (a.unlocked) return true;
  a.unlocked = true;
  a.steps = std::max(totalSteps, 1);
  a.time = nowMs;
  return save();
}

bool LocalStore::increment(std::string_view id, int32_t steps, int32_t totalSteps, int64_t nowMs) {
  load();
  if (steps <= 0) return false;
  Achievement& a = achievements_[std::string(id)];
  if (a.unlocked) return true;
  const int32_t total = std::max(totalSteps, 1);
  a.steps = static_cast<int32_t>(std::min<int64_t>(int64_t(a.steps) + steps, total));
  if (a.steps >= total) {
    a.unlocked = true;
    a.time = nowMs;
  }
  return save();
}

bool LocalStore::incrementEvent(std::string_view id, uint64_t amount) {
  load();
  uint64_t& n = events_[std::string(id)];
  n = amount > std::numeric_limits<uint64_t>::max() - n ? std::numeric_limits<uint64_t>::max()
                                                        : n + amount;
  return save();
}

std::optional<uint64_t> LocalStore::eventCount(std::string_view id) {
  load();
  auto it = events_.find(id);
  if (it == events_.end()) return std::nullopt;
  return it->second;
}

std::vector<ServiceEvent> LocalStore::events() {
  load();
  std::vector<ServiceEvent> out;
  for (const auto& [id, n] : events_) out.push_back({id, id, n});
  return out;
}

}  // namespace sky
