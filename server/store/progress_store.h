// Achievements and events of an account. Each change carries the id the game gave the report,
// and a report applied once is never applied again (the game's outbox may send it twice).
#pragma once

#include <cstdint>
#include <optional>
#include <pqxx/pqxx>
#include <string>
#include <vector>

namespace skyserver {

/// Marks `reportId` of the account as applied; false when it already was.
bool firstTime(pqxx::work& w, int64_t accountId, const std::string& reportId);

struct AchievementRow {
  std::string id;
  int32_t steps = 0;
  int32_t totalSteps = 1;
  /// Milliseconds since 1970 (0: locked).
  int64_t unlockedMs = 0;
};

/// Adds `steps` (unlocked at `totalSteps`; steps stop there).
void incrementAchievement(pqxx::work& w, int64_t accountId, const std::string& id, int32_t steps,
                          int32_t totalSteps);
/// Unlocks at once.
void unlockAchievement(pqxx::work& w, int64_t accountId, const std::string& id, int32_t totalSteps);
std::vector<AchievementRow> achievements(pqxx::work& w, int64_t accountId);

void incrementEvent(pqxx::work& w, int64_t accountId, const std::string& id, int64_t amount);
/// An event's count (0 when it never happened).
int64_t eventCount(pqxx::work& w, int64_t accountId, const std::string& id);
std::vector<std::pair<std::string, int64_t>> events(pqxx::work& w, int64_t accountId);

}  // namespace skyserver
