// Stage runs: a run is sent with its compressed recording and waits for a verifier; the player
// reads its verdict, anyone may download a verified run's recording to watch it, and each stage
// and mode has a fastest-clear and a most-coins board of verified runs.
#include "engine/platform/base64.h"
#include "server/http/http_server.h"
#include "server/routes/routes.h"
#include "server/store/database.h"
#include "server/store/runs_store.h"

namespace skyserver {

namespace {
constexpr int kMaxRows = 100;

// At most 18 digits are let through, and 999999999999999999 is below the largest int64_t, so stoll
// cannot throw here. The route patterns already ask for digits but set no limit on their number.
int64_t runIdOf(const std::string& text) {
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
    throw ApiError(400, "a run id is a number");
  return std::stoll(text);
}

bool hardOf(const std::string& mode) {
  if (mode == "normal") return false;
  if (mode == "hard") return true;
  throw ApiError(400, "the mode is \"normal\" or \"hard\"");
}

json stageRowJson(const StageRow& r) {
  return {{"rank", r.rank},       {"value", r.value}, {"player_id", r.playerId},
          {"name", r.playerName}, {"date", r.dateMs}, {"run_id", r.runId}};
}

// "reason" is added for a refused run alone. The three results are left out, not sent as null,
// while they have no value; a value of 0 is still sent, since the test is for presence.
json statusJson(const RunStatus& s) {
  json j{{"run_id", s.id},
         {"scene", s.scene},
         {"mode", s.hard ? "hard" : "normal"},
         {"status", s.status}};
  if (s.status == "refused") j["reason"] = s.reason;
  if (s.clearMs) j["clear_ms"] = *s.clearMs;
  if (s.coins) j["coins"] = *s.coins;
  if (s.stars) j["stars"] = *s.stars;
  return j;
}
}  // namespace

void addRunRoutes(HttpServer& http, RouteContext& ctx) {
  http.route("POST", "/v1/runs", [&ctx](const ApiRequest& r) {
    SubmittedRun run;
    run.reportId = checkedReportId(r);
    run.scene = checkedId(r.text("scene"), "scene");
    run.hard = hardOf(r.text("mode"));
    run.contentHash = r.text("content_hash");
    // An empty hash in the options turns this check off. The answer is returned and not thrown
    // because it carries the "update" flag next to the error text.
    if (!ctx.options.contentHash.empty() && run.contentHash != ctx.options.contentHash)
      return ApiResponse{409,
                         {{"error",
                           "this game is older than the server's: update it to have "
                           "its runs counted"},
                          {"update", true}}};
    const std::string encoded = r.text("recording");
    // Checked before it is decoded: base64 is 4/3 of the bytes.
    if (encoded.size() / 4 * 3 > ctx.options.maxRecordingBytes)
      throw ApiError(413, "a recording holds at most " +
                              std::to_string(ctx.options.maxRecordingBytes) + " bytes");
    const auto bytes = sky::fromBase64(encoded);
    // Text that does not decode and text that decodes to nothing get the same answer, so a stored
    // run has at least one byte of recording.
    if (!bytes || bytes->empty()) throw ApiError(400, "\"recording\" is not base64");
    run.recording.assign(bytes->begin(), bytes->end());
    run.claim.outcome = r.text("outcome");
    // The outcome is compared with the two words as they are, so another spelling or case is
    // refused.
    if (run.claim.outcome != "cleared" && run.claim.outcome != "died")
      throw ApiError(400, "\"outcome\" is \"cleared\" or \"died\"");
    run.claim.coins = r.number("coins");
    const int64_t stars = r.number("stars");
    // The stars are checked while still 64 bits wide; with 0 to 1000 let through, the cast below
    // loses nothing.
    if (run.claim.coins < 0 || stars < 0 || stars > 1000)
      throw ApiError(400, "\"coins\" and \"stars\" are 0 or more");
    run.claim.stars = static_cast<int32_t>(stars);
    // Decimal text: a 64-bit hash does not survive a JavaScript number.
    const std::string hash = r.text("state_hash");
    // The largest 64-bit value, 18446744073709551615, has 20 digits, hence the length limit. The
    // digit test also keeps out signs and spaces, which stoull would accept: it would turn "-1"
    // into the largest value.
    if (hash.empty() || hash.size() > 20 ||
        hash.find_first_not_of("0123456789") != std::string::npos)
      throw ApiError(400, "\"state_hash\" is a decimal number");
    try {
      // Twenty digits can still be too many: 99999999999999999999 passes the test above and makes
      // stoull throw, which becomes a 400 here.
      run.claim.stateHash = std::stoull(hash);
    } catch (const std::exception&) {
      throw ApiError(400, "\"state_hash\" is a decimal number");
    }
    return ctx.db.transact([&](pqxx::work& w) {
      const Account a = requireSession(w, r);
      // For a repeated report the id is that of the run already stored. Its status is then read,
      // because a verdict may have come since; a new run is "pending" without a look. The code
      // tells the two apart as well: 202 for a new run, 200 for a repeat.
      const auto [id, fresh] = submitRun(w, a.id, run);
      return ApiResponse{fresh ? 202 : 200,
                         {{"run_id", id},
                          {"status", fresh ? "pending" : runStatus(w, id)->status},
                          {"duplicate", !fresh}}};
    });
  });

  http.route("GET", "/v1/runs/([0-9]+)", [&ctx](const ApiRequest& r) {
    const int64_t id = runIdOf(r.captures[0]);
    return ctx.db.transact([&](pqxx::work& w) {
      const Account a = requireSession(w, r);
      // An unknown id and another player's run get the same 404, so the answer does not tell
      // whether the run exists.
      auto s = runStatus(w, id);
      // Another player's run is not theirs to follow (its verdict included).
      if (!s || s->accountId != a.id) throw ApiError(404, "no such run");
      return ApiResponse{200, statusJson(*s)};
    });
  });

  http.route("GET", "/v1/runs/([0-9]+)/recording", [&ctx](const ApiRequest& r) {
    const int64_t id = runIdOf(r.captures[0]);
    return ctx.db.transact([&](pqxx::work& w) {
      // The account is not kept: a valid session is required, but the recording may belong to
      // another player.
      requireSession(w, r);
      std::string scene;
      bool hard = false;
      // scene and hard are filled by this call and are used only once rec is known to hold a
      // recording.
      auto rec = verifiedRecording(w, id, scene, hard);
      if (!rec) throw ApiError(404, "no verified run of that id");
      return ApiResponse{200,
                         {{"run_id", id},
                          {"scene", scene},
                          {"mode", hard ? "hard" : "normal"},
                          {"recording", sky::toBase64(sky::Bytes(rec->begin(), rec->end()))}}};
    });
  });

  http.route("GET", "/v1/stages/([^/]+)/(normal|hard)/(time|coins)", [&ctx](const ApiRequest& r) {
    const std::string scene = checkedId(r.captures[0], "scene");
    const bool hard = r.captures[1] == "hard";
    const StageBoard kind =
        r.captures[2] == "time" ? StageBoard::FastestClear : StageBoard::MostCoins;
    const std::string rowsText = r.queryValue("rows", "10");
    int rows = 0;
    // The text is tested before stoi sees it: at most three digits cannot overflow, and signs or
    // spaces do not pass. "007" reads as 7, while "0100" is too long and leaves rows at 0, which
    // is refused below.
    if (!rowsText.empty() && rowsText.size() <= 3 &&
        rowsText.find_first_not_of("0123456789") == std::string::npos)
      rows = std::stoi(rowsText);
    if (rows < 1 || rows > kMaxRows)
      throw ApiError(400, "\"rows\" is a number from 1 to " + std::to_string(kMaxRows));
    return ctx.db.transact([&](pqxx::work& w) {
      const Account a = requireSession(w, r);
      json list = json::array();
      for (const StageRow& row : stageTop(w, scene, hard, kind, rows))
        list.push_back(stageRowJson(row));
      json body{{"rows", list}, {"player", nullptr}};
      // Looked up apart from the page, so a player below the last row still gets their own row;
      // without one, "player" stays null.
      if (auto mine = stageRowOf(w, scene, hard, kind, a.id)) body["player"] = stageRowJson(*mine);
      return ApiResponse{200, body};
    });
  });
}

}  // namespace skyserver
