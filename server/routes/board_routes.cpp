// Leaderboards: report a score (once per report id), read the top page or the page around the
// player over a day, a week or all time.
#include "server/http/http_server.h"
#include "server/routes/routes.h"
#include "server/store/boards_store.h"
#include "server/store/database.h"

namespace skyserver {

namespace {
constexpr int kMaxRows = 100;

// The match is exact, so "Daily" or an empty text ends in the 400 rather than in a default span;
// the default for a request without the parameter is chosen by the caller.
Span spanOf(const std::string& s) {
  if (s == "all") return Span::AllTime;
  if (s == "daily") return Span::Daily;
  if (s == "weekly") return Span::Weekly;
  throw ApiError(400, "\"span\" is \"daily\", \"weekly\" or \"all\"");
}

json rowJson(const BoardRow& r) {
  return {{"rank", r.rank},
          {"value", r.value},
          {"player_id", r.playerId},
          {"name", r.playerName},
          {"date", r.dateMs}};
}
}  // namespace

void addBoardRoutes(HttpServer& http, RouteContext& ctx) {
  const std::string path = "/v1/boards/([^/]+)/scores";

  // The checks that need no database come first, so a malformed report is refused before a
  // transaction is opened.
  http.route("POST", path, [&ctx](const ApiRequest& r) {
    const std::string board = checkedId(r.captures[0], "board");
    const int64_t score = r.number("score");
    if (score < 0) throw ApiError(400, "\"score\" must be 0 or more");
    const std::string reportId = checkedReportId(r);
    // The total-score board counts only what the verifiers saw, unless a local test setup says
    // to trust the game.
    if (board == ctx.options.totalBoard && !ctx.options.trustReportedScores)
      throw ApiError(403, "this board counts verified runs only: send the run (POST /v1/runs)");
    return ctx.db.transact([&](pqxx::work& w) {
      const Account a = requireSession(w, r);
      // The time is this server's, so the day and week a score counts for do not depend on the
      // player's clock. A repeat still answers 200 with "accepted" true, and a game that lost the
      // first answer can send the same report again.
      const bool fresh = reportScore(w, a.id, board, score, reportId, nowMs());
      return ApiResponse{200, {{"accepted", true}, {"duplicate", !fresh}}};
    });
  });

  http.route("GET", path, [&ctx](const ApiRequest& r) {
    const std::string board = checkedId(r.captures[0], "board");
    const Span span = spanOf(r.queryValue("span", "all"));
    const std::string start = r.queryValue("start", "top");
    if (start != "top" && start != "player")
      throw ApiError(400, "\"start\" is \"top\" or \"player\"");
    const std::string rowsText = r.queryValue("rows", "10");
    int rows = 0;
    try {
      size_t used = 0;
      // stoi stops at the first character that is no digit, so "10abc" gives 10 with 2 characters
      // used out of 5; comparing the two lengths turns that back into 0. Text without a number, or
      // one too large for an int, throws and leaves rows at 0, and the range check below refuses
      // both.
      rows = std::stoi(rowsText, &used);
      if (used != rowsText.size()) rows = 0;
    } catch (const std::exception&) {
    }
    if (rows < 1 || rows > kMaxRows)
      throw ApiError(400, "\"rows\" is a number from 1 to " + std::to_string(kMaxRows));
    return ctx.db.transact([&](pqxx::work& w) {
      const Account a = requireSession(w, r);
      // Read once for the page and the player's own row, so both fall in the same day or week even
      // when midnight passes between the queries.
      const int64_t now = nowMs();
      json list = json::array();
      for (const BoardRow& row : start == "top" ? topPage(w, board, span, now, rows)
                                                : playerPage(w, board, span, now, rows, a.id))
        list.push_back(rowJson(row));
      json body{{"rows", list}, {"player", nullptr}};
      // The player's own row is sent even when it lies outside the page; it stays null when the
      // player has no score in this span.
      if (auto mine = playerRow(w, board, span, now, a.id)) body["player"] = rowJson(*mine);
      return ApiResponse{200, body};
    });
  });
}

}  // namespace skyserver
