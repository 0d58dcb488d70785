// The route handlers: each reads and checks its request, runs its store calls in one
// transaction, and answers JSON. The API is docs/api.md.
#pragma once

#include <string>

#include "server/http/api.h"
#include "server/options.h"
#include "server/store/accounts_store.h"

namespace skyserver {

class Database;
class HttpServer;

/// What every handler may use.
struct RouteContext {
  Database& db;
  const ServerOptions& options;
};

/// The account of the request's session token; ApiError 401 without a valid one.
Account requireSession(pqxx::work& w, const ApiRequest& request);
/// Checks an identifier of a board, an achievement or an event: 1 to 64 of A-Z a-z 0-9 _ . -
std::string checkedId(const std::string& id, const char* what);
/// Checks the id the game gave a report (8 to 64 of A-Z a-z 0-9 _ -).
std::string checkedReportId(const ApiRequest& request);
/// Milliseconds since 1970 by this server's clock.
int64_t nowMs();

void addAccountRoutes(HttpServer& http, RouteContext& ctx);
void addSavedGameRoutes(HttpServer& http, RouteContext& ctx);
void addBoardRoutes(HttpServer& http, RouteContext& ctx);
void addProgressRoutes(HttpServer& http, RouteContext& ctx);
void addRunRoutes(HttpServer& http, RouteContext& ctx);

/// Every route.
inline void addRoutes(HttpServer& http, RouteContext& ctx) {
  addAccountRoutes(http, ctx);
  addSavedGameRoutes(http, ctx);
  addBoardRoutes(http, ctx);
  addProgressRoutes(http, ctx);
  addRunRoutes(http, ctx);
}

}  // namespace skyserver
