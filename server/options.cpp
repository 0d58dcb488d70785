/*
 * Turns the command line into a ServerOptions in a single pass, then checks the rules that do not
 * belong to one argument. Values are laid over the struct's defaults and the environment, so a
 * later argument replaces an earlier one, while allowed origins add up. The first mistake ends the
 * parse with nothing returned and a message in error. Asking for help also ends it early, with
 * help set, which the caller must test before using the result.
 */
#include "server/options.h"

#include <cstdlib>
#include <string_view>

#include "engine/content/content_hash.h"

namespace skyserver {

const char* usageText() {
  return R"(skyfold-server: the game services (sign-in, saved games, leaderboards, achievements,
events) over HTTP with JSON bodies, stored in PostgreSQL.

  --database-url URL    PostgreSQL connection (default: the DATABASE_URL environment variable)
  --listen ADDRESS      address to listen on (default 127.0.0.1; put TLS in front when exposed)
  --port N              port (default 8080; 0 picks a free one)
  --port-file FILE      write the port here once listening
  --migrations DIR      folder of the numbered SQL migrations (default: the source tree's)
  --threads N           request threads and database connections (default 8)
  --max-body BYTES      largest request body (default 2097152)
  --address-rate R,B    per client address: R requests a second, bursts of B (default 50,200;
                        0,0 switches it off)
  --token-rate R,B      per session token (default 20,60)
  --trust-forwarded-for the client address is the last of X-Forwarded-For (behind a proxy)
  --content DIR         the content the verifiers fly: runs of other content are told
                        to update
  --trust-reported-scores
                        the total-score board takes scores sent straight to it (a local test
                        setup; without it that board counts verified runs only)
  --total-board ID      the total-score board built from verified runs
                        (default skyfold_total_score)
  --allow-origin ORIGIN a browser page of this origin may call (repeatable; * for any)
  --session-days N      days a session lives (default 30)
  --quiet               no line per request
)";
}

namespace {
// Splits at the first comma: "50,200" gives a rate of 50 and a burst of 200, while "50,200,1"
// fails because the second number stops at the other comma. The output is written before the
// checks finish, so it must not be used after false.
bool parseRate(std::string_view text, RateLimit& out) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  char* end = nullptr;
  const std::string r(text.substr(0, comma)), b(text.substr(comma + 1));
  out.perSecond = std::strtod(r.c_str(), &end);
  // strtod leaves end at the first character it could not read, so trailing text as in "50x" is
  // refused.
  if (*end || out.perSecond < 0) return false;
  out.burst = std::strtod(b.c_str(), &end);
  return !*end && out.burst >= 0;
}

bool parseInt(const std::string& text, long lo, long hi, long& out) {
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  // Trailing text leaves end short of the terminator. strtol clamps a value too large for long to
  // the type's limit, which is above the upper bounds passed here and so is refused as well.
  return !text.empty() && !*end && out >= lo && out <= hi;
}
}  // namespace

std::optional<ServerOptions> parseOptions(int argc, char** argv, std::string& error, bool& help) {
  ServerOptions o;
  help = false;
  // Read before the arguments, so that --database-url wins over the environment.
  if (const char* url = std::getenv("DATABASE_URL")) o.databaseUrl = url;
#ifdef SKY_SERVER_MIGRATIONS
  o.migrations = SKY_SERVER_MIGRATIONS;
#endif
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Steps i past the value it takes, so the loop does not read it again as an option. When no
    // argument is left it sets the error itself, and the branches only have to return.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    long n = 0;
    if (arg == "--help" || arg == "-h") {
      help = true;
      // Returns before the database check, so help works with nothing configured.
      return o;
    } else if (arg == "--trust-forwarded-for") {
      o.trustForwardedFor = true;
    } else if (arg == "--trust-reported-scores") {
      o.trustReportedScores = true;
    } else if (arg == "--quiet") {
      o.accessLog = false;
    } else if (arg == "--database-url") {
      auto v = value();
      if (!v) return std::nullopt;
      o.databaseUrl = *v;
    } else if (arg == "--listen") {
      auto v = value();
      if (!v) return std::nullopt;
      o.listen = *v;
    } else if (arg == "--port-file") {
      auto v = value();
      if (!v) return std::nullopt;
      o.portFile = *v;
    } else if (arg == "--migrations") {
      auto v = value();
      if (!v) return std::nullopt;
      o.migrations = *v;
    } else if (arg == "--content") {
      auto v = value();
      if (!v) return std::nullopt;
      o.contentHash = sky::content::contentHash(*v);
      // An empty hash means elsewhere that every run is taken, so letting an unreadable folder
      // through would switch the content check off.
      if (o.contentHash.empty()) {
        error = "cannot read the content folder " + *v;
        return std::nullopt;
      }
    } else if (arg == "--total-board") {
      auto v = value();
      if (!v) return std::nullopt;
      o.totalBoard = *v;
    } else if (arg == "--allow-origin") {
      auto v = value();
      if (!v) return std::nullopt;
      o.allowOrigins.push_back(*v);
    } else if (arg == "--port" || arg == "--threads" || arg == "--max-body" ||
               arg == "--session-days") {
      auto v = value();
      if (!v) return std::nullopt;
      const bool port = arg == "--port";
      // Of these options only the port may be 0, which asks for a free one. The cap of 2^30 lets
      // the casts to int below keep the value.
      if (!parseInt(*v, port ? 0 : 1, port ? 65535 : 1L << 30, n)) {
        error = std::string(arg) + " takes a number, not \"" + *v + "\"";
        return std::nullopt;
      }
      if (port)
        o.port = static_cast<int>(n);
      else if (arg == "--threads")
        o.threads = static_cast<int>(n);
      else if (arg == "--max-body")
        o.maxBodyBytes = static_cast<size_t>(n);
      else
        o.sessionDays = static_cast<int>(n);
    } else if (arg == "--address-rate" || arg == "--token-rate") {
      auto v = value();
      if (!v) return std::nullopt;
      // Parses straight into the chosen limit; a half-written one does not get out, since failure
      // returns no options.
      if (!parseRate(*v, arg == "--address-rate" ? o.perAddress : o.perToken)) {
        error = std::string(arg) + " takes RATE,BURST, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else {
      error = "unknown option " + std::string(arg) + " (see --help)";
      return std::nullopt;
    }
  }
  if (o.databaseUrl.empty()) {
    error = "no database: give --database-url or set DATABASE_URL";
    return std::nullopt;
  }
  // Checked after the loop because the two options may come in either order.
  if (o.trustReportedScores && !o.contentHash.empty()) {
    error =
        "--trust-reported-scores and --content cannot go together: with --content the "
        "total-score board counts verified runs only";
    return std::nullopt;
  }
  return o;
}

}  // namespace skyserver
