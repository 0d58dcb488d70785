// Sign-in by device secret, sign-out, the player's name, link codes for a second device.
#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/platform/player_name.h"
#include "server/crypto.h"
#include "server/http/http_server.h"
#include "server/routes/routes.h"
#include "server/store/database.h"

namespace skyserver {

namespace {
constexpr int kLinkCodeMinutes = 10;
constexpr size_t kLinkCodeChars = 10;
// No 0/O, 1/I: a code is read off one screen and typed on another.
constexpr char kLinkAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

bool isSecretChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

// Both bounds are allowed: 32 characters pass, 31 are refused.
std::string checkedSecret(const ApiRequest& r) {
  const std::string s = r.text("device_secret");
  if (s.size() < 32 || s.size() > 128 || !std::all_of(s.begin(), s.end(), isSecretChar))
    throw ApiError(400, "\"device_secret\" must be 32 to 128 letters, digits, '-' or '_'");
  return s;
}

// A missing or null name is cleaned as empty text instead of being refused, so sign-in does not
// require the field.
std::string nameOf(const ApiRequest& r) {
  return sky::cleanPlayerName(r.optionalText("name").value_or(""));
}

/// The code as typed: case and separators do not matter.
std::string normalisedCode(const std::string& code) {
  // A typed "abcde-fgh23" becomes "ABCDEFGH23", the undashed form that was hashed when the code
  // was issued, so the lookup by hash can match.
  std::string out;
  for (char c : code)
    if (std::isalnum(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

json accountJson(const Account& a) {
  return {{"player_id", a.publicId}, {"name", a.name}};
}
}  // namespace

// Runs inside the caller's transaction, so the session check and the work after it share one. The
// lookup goes by the token's hash, because that is what sign-in hands to createSession.
Account requireSession(pqxx::work& w, const ApiRequest& request) {
  if (request.token.empty()) throw ApiError(401, "sign in first (no session token)");
  auto account = sessionAccount(w, sha256(request.token));
  if (!account) throw ApiError(401, "the session is unknown or expired; sign in again");
  return *account;
}

// Returns the id unchanged, so a caller can check and use it in one expression. Dots are allowed
// here but not in report ids.
std::string checkedId(const std::string& id, const char* what) {
  const bool ok = !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
  });
  if (!ok)
    throw ApiError(
        400, std::string("the ") + what + " id must be 1 to 64 letters, digits, '_', '.' or '-'");
  return id;
}

std::string checkedReportId(const ApiRequest& request) {
  const std::string id = request.text("report_id");
  if (id.size() < 8 || id.size() > 64 || !std::all_of(id.begin(), id.end(), isSecretChar))
    throw ApiError(400, "\"report_id\" must be 8 to 64 letters, digits, '-' or '_'");
  return id;
}

// Wall-clock time, which can step back when the system clock is set, so it suits timestamps and
// not the measuring of intervals.
int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The handlers keep a reference to ctx, so it must outlive the serving of requests. They refuse by
// throwing ApiError, which the HTTP layer turns into a status and reason.
void addAccountRoutes(HttpServer& http, RouteContext& ctx) {
  http.route("GET", "/v1/health", [&ctx](const ApiRequest&) {
    // Goes through the database, so a query that throws is answered with 500 and not with ok.
    ctx.db.transact([](pqxx::work& w) { return w.exec("SELECT 1").size(); });
    return ApiResponse{200, {{"ok", true}}};
  });

  http.route("POST", "/v1/sign-in", [&ctx](const ApiRequest& r) {
    // The fields are checked before the transaction starts, so a malformed request costs no
    // database work.
    const std::string secretHash = sha256(checkedSecret(r));
    const std::string name = nameOf(r);
    const std::optional<std::string> code = r.optionalText("link_code");
    const std::string token = randomToken(32);  // 256 bits
    return ctx.db.transact([&](pqxx::work& w) {
      Account a;
      if (code) {
        auto linked = linkDevice(w, secretHash, sha256(normalisedCode(*code)), name);
        // Throwing here skips createSession, and a bad code does not fall back to a plain sign-in.
        if (!linked) throw ApiError(401, "the link code is unknown, used or expired");
        a = *linked;
      } else {
        a = signInDevice(w, secretHash, name);
      }
      // Only the token's hash is handed over for storage; the token itself goes out in this
      // response.
      const int64_t expires = createSession(w, sha256(token), a.id, ctx.options.sessionDays);
      json body = accountJson(a);
      body["token"] = token;
      body["expires"] = expires;
      return ApiResponse{200, body};
    });
  });

  http.route("POST", "/v1/sign-out", [&ctx](const ApiRequest& r) {
    return ctx.db.transact([&](pqxx::work& w) {
      // The returned account is not needed; the call is here to answer 401 for an unknown or
      // expired token.
      requireSession(w, r);
      endSession(w, sha256(r.token));
      return ApiResponse{};
    });
  });

  http.route("GET", "/v1/me", [&ctx](const ApiRequest& r) {
    return ctx.db.transact([&](pqxx::work& w) {
      return ApiResponse{200, accountJson(requireSession(w, r))};
    });
  });

  http.route("PUT", "/v1/me/name", [&ctx](const ApiRequest& r) {
    std::string name = sky::cleanPlayerName(r.text("name"));
    if (name.empty()) throw ApiError(400, "the name is empty once control characters are gone");
    return ctx.db.transact([&](pqxx::work& w) {
      Account a = requireSession(w, r);
      renameAccount(w, a.id, name);
      // The account was read before the rename, so without this the answer would carry the old
      // name.
      a.name = name;
      return ApiResponse{200, accountJson(a)};
    });
  });

  http.route("POST", "/v1/link-codes", [&ctx](const ApiRequest& r) {
    const std::string raw = randomBytes(kLinkCodeChars);
    std::string code;
    // The alphabet has exactly 32 characters, so each is equally likely; byte 200 gives index 8,
    // 'J'. A different length would need another way to draw.
    for (unsigned char c : raw) code += kLinkAlphabet[c % 32];  // 256 is a multiple of 32
    return ctx.db.transact([&](pqxx::work& w) {
      const Account a = requireSession(w, r);
      // Hashes the code without its dash, as normalisedCode will rebuild it; the dash is put in
      // for reading only.
      const int64_t expires = createLinkCode(w, sha256(code), a.id, kLinkCodeMinutes);
      return ApiResponse{
          200, {{"code", code.substr(0, 5) + "-" + code.substr(5)}, {"expires", expires}}};
    });
  });
}

}  // namespace skyserver
