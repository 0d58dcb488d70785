/*
 * Keeps an account's achievement steps and event counts as rows that are inserted at first use and
 * updated in place afterwards, each change in a single statement so that concurrent increments add
 * up. The increments know nothing of report ids and add again at every call. A caller that must
 * apply a report once calls firstTime in the same transaction and goes on only when it returns
 * true.
 */
#include "server/store/progress_store.h"

#include "server/store/accounts_store.h"

namespace skyserver {

bool firstTime(pqxx::work& w, int64_t accountId, const std::string& reportId) {
  // RETURNING yields a row only when the insert took place, so a repeated id gives an empty
  // result. A rollback removes the mark together with the change it guards, and the report can
  // then be applied again.
  return !w.exec_params(
               "INSERT INTO applied_reports (account_id, report_id) VALUES ($1, $2) ON CONFLICT "
               "DO NOTHING RETURNING 1",
               accountId, reportId)
              .empty();
}

void incrementAchievement(pqxx::work& w, int64_t accountId, const std::string& id, int32_t steps,
                          int32_t totalSteps) {
  // With 3 of 5 steps stored, adding 4 stores LEAST(7, 5) = 5 and, as 7 >= 5, sets unlocked_at.
  // Later calls keep that first time through COALESCE; below the total the CASE gives NULL, which
  // means locked.
  w.exec_params(
      "INSERT INTO achievements AS a (account_id, achievement, steps, total_steps, unlocked_at) "
      "VALUES ($1, $2, LEAST($3::integer, $4::integer), $4::integer, "
      "CASE WHEN $3::integer >= $4::integer THEN now() END) "
      "ON CONFLICT (account_id, achievement) DO UPDATE SET "
      "steps = LEAST(a.steps + $3::integer, $4::integer), total_steps = $4::integer, "
      "unlocked_at = COALESCE(a.unlocked_at, "
      "CASE WHEN a.steps + $3::integer >= $4::integer THEN now() END)",
      accountId, id, steps, totalSteps);
}

void unlockAchievement(pqxx::work& w, int64_t accountId, const std::string& id,
                       int32_t totalSteps) {
  // Unlocking again keeps the first unlock time.
  w.exec_params(
      "INSERT INTO achievements AS a (account_id, achievement, steps, total_steps, unlocked_at) "
      "VALUES ($1, $2, $3::integer, $3::integer, now()) ON CONFLICT (account_id, achievement) "
      "DO UPDATE SET steps = $3::integer, total_steps = $3::integer, "
      "unlocked_at = COALESCE(a.unlocked_at, now())",
      accountId, id, totalSteps);
}

std::vector<AchievementRow> achievements(pqxx::work& w, int64_t accountId) {
  std::vector<AchievementRow> out;
  for (const pqxx::row& r :
       w.exec_params("SELECT achievement, steps, total_steps, coalesce(" SKY_MS(
                         "unlocked_at") ", 0) FROM "
                                        "achievements WHERE account_id = $1 ORDER BY achievement",
                     accountId))
    out.push_back(
        {r[0].as<std::string>(), r[1].as<int32_t>(), r[2].as<int32_t>(), r[3].as<int64_t>()});
  return out;
}

void incrementEvent(pqxx::work& w, int64_t accountId, const std::string& id, int64_t amount) {
  w.exec_params(
      "INSERT INTO events AS e (account_id, event, count) VALUES ($1, $2, $3::bigint) ON CONFLICT "
      "(account_id, event) DO UPDATE SET count = e.count + $3::bigint",
      accountId, id, amount);
}

int64_t eventCount(pqxx::work& w, int64_t accountId, const std::string& id) {
  pqxx::result r =
      w.exec_params("SELECT count FROM events WHERE account_id = $1 AND event = $2", accountId, id);
  return r.empty() ? 0 : r[0][0].as<int64_t>();
}

std::vector<std::pair<std::string, int64_t>> events(pqxx::work& w, int64_t accountId) {
  std::vector<std::pair<std::string, int64_t>> out;
  for (const pqxx::row& r : w.exec_params(
           "SELECT event, count FROM events WHERE account_id = $1 ORDER BY event", accountId))
    out.emplace_back(r[0].as<std::string>(), r[1].as<int64_t>());
  return out;
}

}  // namespace skyserver
