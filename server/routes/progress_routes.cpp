// Achievements (unlock, increment, list) and events (increment, one, all) of the signed-in
// player. Changes carry a report id: a repeated report is answered as done and changes nothing.
#include "server/http/http_server.h"
#include "server/routes/routes.h"
#include "server/store/database.h"
#include "server/store/progress_store.h"

namespace skyserver {

namespace {
// Far below the largest int32_t, which is what lets checkedSteps narrow its result without loss.
constexpr int64_t kMaxSteps = 1000000;

// A missing key takes the fallback, which goes through the same range check as a sent number. The
// check is made on the 64-bit value, before the cast, so a huge number is refused instead of
// wrapping into the range.
int32_t checkedSteps(const ApiRequest& r, const char* key, int64_t fallback) {
  const int64_t n = r.optionalNumber(key).value_or(fallback);
  if (n < 1 || n > kMaxSteps)
    throw ApiError(400, std::string("\"") + key + "\" is a number from 1 to 1000000");
  return static_cast<int32_t>(n);
}
}  // namespace

void addProgressRoutes(HttpServer& http, RouteContext& ctx) {
  http.route("GET", "/v1/achievements", [&ctx](const ApiRequest& r) {
    return ctx.db.transact([&](pqxx::work& w) {
      const Account a = requireSession(w, r);
      json list = json::array();
      // An unlock time of 0 stands for "not unlocked yet", so "date" is 0 exactly when "unlocked"
      // is false.
      for (const AchievementRow& row : achievements(w, a.id))
        list.push_back({{"id", row.id},
                        {"steps", row.steps},
                        {"total_steps", row.totalSteps},
                        {"unlocked", row.unlockedMs != 0},
                        {"date", row.unlockedMs}});
      return ApiResponse{200, {{"achievements", list}}};
    });
  });

  http.route("POST", "/v1/achievements/([^/]+)/(unlock|increment)", [&ctx](const ApiRequest& r) {
    const std::string id = checkedId(r.captures[0], "achievement");
    // The path pattern admits only the two words, so whatever is not "unlock" is an increment.
    const bool unlock = r.captures[1] == "unlock";
    const int32_t total = checkedSteps(r, "total_steps", 1);
    // An unlock takes its step count from total_steps and does not read "steps", so a bad "steps"
    // value cannot make an unlock fail.
    const int32_t steps = unlock ? total : checkedSteps(r, "steps", 1);
    const std::string reportId = checkedReportId(r);
    return ctx.db.transact([&](pqxx::work& w) {
      const Account a = requireSession(w, r);
      // The report id is claimed before the change and in the same transaction, so the claim and
      // the change belong together. firstTime gets only the account and the report id, not the
      // achievement: a game needs a new id for each change, not one per achievement.
      const bool fresh = firstTime(w, a.id, reportId);
      if (fresh && unlock) unlockAchievement(w, a.id, id, total);
      if (fresh && !unlock) incrementAchievement(w, a.id, id, steps, total);
      return ApiResponse{200, {{"accepted", true}, {"duplicate", !fresh}}};
    });
  });

  http.route("POST", "/v1/events/([^/]+)/increment", [&ctx](const ApiRequest& r) {
    const std::string id = checkedId(r.captures[0], "event");
    const int64_t amount = r.number("amount");
    // The range is that of an unsigned 32-bit number without zero: 4294967295 is accepted and
    // 4294967296 is refused. The amount itself stays 64 bits wide, so the comparison cannot wrap.
    if (amount < 1 || amount > UINT32_MAX)
      throw ApiError(400, "\"amount\" is a number from 1 to 4294967295");
    const std::string reportId = checkedReportId(r);
    return ctx.db.transact([&](pqxx::work& w) {
      const Account a = requireSession(w, r);
      const bool fresh = firstTime(w, a.id, reportId);
      // Increments add up, so this guard is what keeps a report that is sent twice from being
      // counted twice.
      if (fresh) incrementEvent(w, a.id, id, amount);
      return ApiResponse{200, {{"accepted", true}, {"duplicate", !fresh}}};
    });
  });

  http.route("GET", "/v1/events/([^/]+)", [&ctx](const ApiRequest& r) {
    const std::string id = checkedId(r.captures[0], "event");
    return ctx.db.transact([&](pqxx::work& w) {
      const Account a = requireSession(w, r);
      // The id is answered as the name too; this route has no other name to give.
      return ApiResponse{200, {{"id", id}, {"name", id}, {"count", eventCount(w, a.id, id)}}};
    });
  });

  http.route("GET", "/v1/events", [&ctx](const ApiRequest& r) {
    return ctx.db.transact([&](pqxx::work& w) {
      const Account a = requireSession(w, r);
      json list = json::array();
      for (const auto& [id, count] : events(w, a.id))
        list.push_back({{"id", id}, {"name", id}, {"count", count}});
      return ApiResponse{200, {{"events", list}}};
    });
  });
}

}  // namespace skyserver
