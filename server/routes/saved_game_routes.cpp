// Saved games of the signed-in player: read, commit from a version, delete. The path names the
// player; a token of one player never reaches another's saved games.
#include "engine/platform/base64.h"
#include "engine/platform/cloud_folder.h"
#include "server/http/http_server.h"
#include "server/routes/routes.h"
#include "server/store/database.h"
#include "server/store/saved_games_store.h"

namespace skyserver {

namespace {
// Used for a read, for a commit and for the current game in a conflict, so a client can parse all
// three alike. "size" counts the stored bytes, not the longer base64 text.
json gameJson(const std::string& name, const StoredGame& g) {
  const sky::Bytes bytes(g.data.begin(), g.data.end());
  return {{"name", name},
          {"version", g.version},
          {"size", g.data.size()},
          {"crc32", g.crc32},
          {"played_ms", g.playedMs},
          {"modified", g.modifiedMs},
          {"data", sky::toBase64(bytes)}};
}

std::string checkedName(const std::string& name) {
  if (!sky::CloudFolder::validName(name))
    throw ApiError(400, "a saved game's name must be 1 to 64 letters, digits, '_' or '-'");
  return name;
}

/// The session's account, when the path names it ("me" or its own player id).
Account ownerOf(pqxx::work& w, const ApiRequest& r) {
  Account a = requireSession(w, r);
  if (r.captures[0] != "me" && r.captures[0] != a.publicId)
    throw ApiError(403, "a saved game of another player");
  return a;
}
}  // namespace

void addSavedGameRoutes(HttpServer& http, RouteContext& ctx) {
  const std::string path = "/v1/players/([^/]+)/saved-games/([^/]+)";

  http.route("GET", path, [&ctx](const ApiRequest& r) {
    // Capture 0 is the player and capture 1 the name; ownerOf relies on the same order in the
    // path.
    const std::string name = checkedName(r.captures[1]);
    return ctx.db.transact([&](pqxx::work& w) {
      const Account a = ownerOf(w, r);
      return ApiResponse{200, gameJson(name, readGame(w, a.id, name))};
    });
  });

  http.route("PUT", path, [&ctx](const ApiRequest& r) {
    const std::string name = checkedName(r.captures[1]);
    const int64_t base = r.number("base_version");
    // The base version is the one the player's copy was made from; commitGame uses it to find out
    // whether another commit came between.
    if (base < 0) throw ApiError(400, "\"base_version\" must be 0 or more");
    auto bytes = sky::fromBase64(r.text("data"));
    if (!bytes) throw ApiError(400, "\"data\" is not base64");
    if (bytes->size() > sky::kMaxSavedGameBytes)
      throw ApiError(
          413, "a saved game holds at most " + std::to_string(sky::kMaxSavedGameBytes) + " bytes");
    const int64_t crc = r.number("crc32");
    // The checksum is taken over the decoded bytes. The comparison is made in 64 bits, before the
    // cast for commitGame, so a number that agrees only in its low 32 bits is refused.
    if (crc != int64_t(sky::CloudFolder::checksum(*bytes)))
      throw ApiError(400, "\"crc32\" does not match the data (a torn upload?)");
    // The play time is optional and counts as 0 when it is not sent.
    const int64_t played = r.optionalNumber("played_ms").value_or(0);
    const std::string data(bytes->begin(), bytes->end());
    return ctx.db.transact([&](pqxx::work& w) {
      const Account a = ownerOf(w, r);
      CommitOutcome c = commitGame(w, a.id, name, base, data, static_cast<uint32_t>(crc), played);
      // Not stored means that the base version is no longer the current one. The answer then
      // carries the current game with its data, so the client can merge and commit again from that
      // version without another read.
      if (!c.stored)
        return ApiResponse{
            409,
            {{"error", "the saved game changed since version " + std::to_string(base)},
             {"current", gameJson(name, c.game)}}};
      json body = gameJson(name, c.game);
      body.erase("data");  // the caller has it
      return ApiResponse{200, body};
    });
  });

  http.route("DELETE", path, [&ctx](const ApiRequest& r) {
    const std::string name = checkedName(r.captures[1]);
    return ctx.db.transact([&](pqxx::work& w) {
      const Account a = ownerOf(w, r);
      deleteGame(w, a.id, name);
      // The default response carries no body of its own; the handler does not report whether a
      // game of that name was there.
      return ApiResponse{};
    });
  });
}

}  // namespace skyserver
