#include "engine/platform/online_game_services.h"

#include <algorithm>
#include <random>

#include "engine/platform/base64.h"
#include "engine/platform/cloud_folder.h"
#include "engine/platform/json_fields.h"
#include "engine/platform/local_game_services.h"
#include "engine/platform/platform.h"
#include "engine/platform/zlib_pack.h"

namespace sky {

namespace {
constexpr std::string_view kSlotPrefix = "slot_";
constexpr double kMaxRetrySeconds = 300;
// Rows of the leaderboard screen, and of "every score" (the board of one shared server has
// more players than a screen).
constexpr int kScreenRows = 10;
constexpr int kAllScoresRows = 100;
// Largest recording text taken from the server (the verifier's own bound).
constexpr size_t kMaxRecordingText = 32u << 20;

/// Percent-encoding of a path segment (ids are checked before, this keeps the rest harmless).
std::string segment(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

const char* spanName(TimeSpan s) {
  switch (s) {
    case TimeSpan::Daily:
      return "daily";
    case TimeSpan::Weekly:
      return "weekly";
    case TimeSpan::AllTime:
      return "all";
  }
  return "all";
}

// A row of a board's answer; a stage board's row names its run ("run_id").
LeaderboardScore rowOf(const nlohmann::json& r) {
  LeaderboardScore s{r.value("rank", int64_t(0)), r.value("value", int64_t(0)),
                     r.value("player_id", ""),    r.value("name", ""),
                     r.value("date", int64_t(0)), ""};
  const auto run = r.find("run_id");
  if (run != r.end() && run->is_number_integer())
    s.runId = std::to_string(run->get<int64_t>());
  else if (run != r.end() && run->is_string())
    s.runId = run->get<std::string>();
  return s;
}

std::vector<LeaderboardScore> rowsOf(const nlohmann::json& body) {
  std::vector<LeaderboardScore> rows;
  if (!body.is_object() || !body["rows"].is_array()) return rows;
  for (const auto& r : body["rows"])
    if (r.is_object()) rows.push_back(rowOf(r));
  return rows;
}

// A run id as the server gives them: digits only.
bool isRunId(std::string_view id) {
  return !id.empty() && id.size() <= 19 &&
         std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// A delivery failure that sending again may mend: no answer, the server's own trouble, too many
/// requests. Anything else the server refused for good.
bool worthRetrying(int status) {
  return status == 0 || status == 429 || status >= 500;
}
}  // namespace

OnlineGameServices::OnlineGameServices(Storage& dataFolder, Log& log, OnlineServicesOptions options,
                                       ServiceScreens* screens)
    : storage_(dataFolder),
      log_(log),
      options_(std::move(options)),
      screens_(screens),
      url_(options_.serverUrl),
      http_(options_.http ? std::move(options_.http) : makeHttpClient(options_.timeoutSeconds)),
      outbox_(dataFolder, log) {
  while (!url_.empty() && url_.back() == '/') url_.pop_back();
  retryDelay_ = options_.retrySeconds;
}

OnlineGameServices::~OnlineGameServices() {
  // The HTTP client goes first: nothing it still carries reaches a client that is gone.
  http_.reset();
}

void OnlineGameServices::defineAchievement(std::string id, int32_t totalSteps) {
  achievementSteps_[std::move(id)] = std::max(totalSteps, 1);
}

int32_t OnlineGameServices::stepsOf(std::string_view id) const {
  auto it = achievementSteps_.find(id);
  return it == achievementSteps_.end() ? 1 : it->second;
}

void OnlineGameServices::debug(const std::string& line) const {
  if (config_.debugLog) log_.write("services: " + line);
}

bool OnlineGameServices::usable(const char* what) const {
  if (!signedIn_) {
    log_.write(std::string("services: ") + what + " refused: not signed in");
    return false;
  }
  debug(what);
  return true;
}

std::string OnlineGameServices::failureOf(const HttpResponse& r, const Json& body) {
  if (r.status == 0) return "the server cannot be reached: " + r.error;
  std::string why = "HTTP " + std::to_string(r.status);
  if (body.is_object() && body["error"].is_string()) why += ": " + body["error"].get<std::string>();
  return why;
}

std::string OnlineGameServices::deviceSecret() {
  if (!secret_.empty()) return secret_;
  ReadFailure failure = ReadFailure::None;
  std::string why;
  auto text = storage_.read(kDeviceSecretFile, &why, kMaxStoredFileBytes, &failure);
  if (!text && failure == ReadFailure::Unreadable) {
    // The player's account may hang on it: never replace it with a new one for a read error.
    log_.write(std::string("services: the device secret cannot be read now (") + why +
               "); signing in waits for it");
    return "";
  }
  if (text) {
    std::string s = *text;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    if (s.size() >= 32 && s.size() <= 128 &&
        std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(c); })) {
      secret_ = s;
      return secret_;
    }
    const std::string kept = storage_.keepAside(kDeviceSecretFile);
    log_.write(std::string("services: the device secret is damaged; kept as ") + kept +
               ", this device signs in as a new player");
  }
  // 256 bits from the system's random source (getrandom, or crypto.getRandomValues in a page).
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device random;
  std::string s;
  for (int i = 0; i < 64; ++i) s += kDigits[random() & 15];
  std::string error;
  if (!storage_.write(kDeviceSecretFile, s + "\n", &error)) {
    log_.write("services: the device secret cannot be stored (" + error + ")");
    return "";
  }
  secret_ = s;
  return secret_;
}

// --- Requests ---

void OnlineGameServices::request(std::string method, std::string path, Json body, bool authed,
                                 Answer done, bool retried) {
  if (authed && token_.empty()) {
    // No session yet (an offline start, an expired one): sign in first, then ask.
    auto again = [this, method, path, body, done, retried](bool ok) mutable {
      if (!ok) {
        HttpResponse r;
        r.status = online_ ? 401 : 0;
        r.error = online_ ? "not signed in" : "the server cannot be reached";
        done(r, Json());
        return;
      }
      request(std::move(method), std::move(path), std::move(body), true, std::move(done), retried);
    };
    waitingForSession_.push_back(std::move(again));
    if (!signingIn_) {
      signingIn_ = true;
      signIn(std::nullopt, [this](bool ok, std::string, bool) {
        signingIn_ = false;
        auto waiting = std::move(waitingForSession_);
        waitingForSession_.clear();
        for (auto& w : waiting) w(ok);
      });
    }
    return;
  }
  HttpRequest q;
  q.method = method;
  q.url = url_ + path;
  if (!body.is_null()) q.body = body.dump();
  if (authed) q.bearer = token_;
  http_->send(std::move(q), [this, method, path, body, authed, done,
                             retried](HttpResponse r) mutable {
    queue_.postFromAnyThread([this, r = std::move(r), method = std::move(method),
                              path = std::move(path), body = std::move(body), authed,
                              done = std::move(done), retried]() mutable {
      online_ = r.status != 0;
      Json answer = r.body.empty() ? Json() : Json::parse(r.body, nullptr, false);
      if (answer.is_discarded()) answer = Json();
      if (r.status == 401 && authed && !retried && signedIn_) {
        // The session expired (or the server forgot it): one new sign-in, then once more.
        token_.clear();
        request(std::move(method), std::move(path), std::move(body), true, std::move(done), true);
        return;
      }
      done(r, answer);
    });
  });
}

void OnlineGameServices::signIn(std::optional<std::string> linkCode,
                                std::function<void(bool, std::string, bool)> done) {
  const std::string secret = deviceSecret();
  if (secret.empty()) {
    queue_.post([done = std::move(done)] { done(false, "no device secret", false); });
    return;
  }
  Json body{{"device_secret", secret}};
  if (!options_.playerName.empty()) body["name"] = options_.playerName;
  if (linkCode) body["link_code"] = *linkCode;
  request("POST", "/v1/sign-in", body, false,
          [this, done = std::move(done)](const HttpResponse& r, const Json& a) {
            if (r.status == 200 && a.is_object() && a["token"].is_string()) {
              token_ = a["token"].get<std::string>();
              playerId_ = json_fields::text(a, "player_id");
              name_ = json_fields::text(a, "name");
              // What the next start needs to play on offline; no secret in it.
              storage_.write(
                  kOnlineAccountFile,
                  Json{{"server", url_}, {"player_id", playerId_}, {"name", name_}}.dump());
              done(true, "", true);
              return;
            }
            done(false, failureOf(r, a), r.status != 0);
          });
}

// --- Sign-in ---

void OnlineGameServices::configure(const ServicesConfig& config) {
  config_ = config;
  debug(std::string("configured for ") + url_ + ", saved games " +
        (config.savedGames ? "on" : "off"));
}

void OnlineGameServices::authenticate(std::function<void(bool, std::string)> done) {
  authenticatePlayer([this, done = std::move(done)](bool ok, LocalPlayer) {
    if (done) done(ok, ok ? "" : (online_ ? "the server refused the sign-in" : "offline"));
  });
}

void OnlineGameServices::authenticatePlayer(std::function<void(bool, LocalPlayer)> done) {
  signIn(std::nullopt, [this, done = std::move(done)](bool ok, std::string why, bool reached) {
    if (!ok && !reached) {
      // Offline: a device that signed in to this server before plays on as that player; its
      // reports wait in the outbox.
      auto text = storage_.read(kOnlineAccountFile);
      Json known = text ? Json::parse(*text, nullptr, false) : Json();
      if (json_fields::text(known, "server") == url_ &&
          !json_fields::text(known, "player_id").empty()) {
        playerId_ = json_fields::text(known, "player_id");
        name_ = json_fields::text(known, "name");
        ok = true;
        log_.write("services: " + why + "; signed in offline as before");
      }
    }
    if (!ok) log_.write("services: sign-in failed (" + why + ")");
    signedIn_ = ok;
    LocalPlayer player;
    if (ok) player = {name_, playerId_, online_ ? "Online" : "Offline", false};
    if (ok && online_) flushOutbox();
    if (done) done(ok, player);
  });
}

void OnlineGameServices::signOut() {
  if (!token_.empty())
    request(
        "POST", "/v1/sign-out", Json(), true, [](auto&, auto&) {}, true);
  token_.clear();
  signedIn_ = false;
  opened_.clear();
  debug("signed out");
}

void OnlineGameServices::requestLinkCode(std::function<void(bool, std::string)> done) {
  if (!usable("link code")) {
    queue_.post([done = std::move(done)] { done(false, ""); });
    return;
  }
  request("POST", "/v1/link-codes", Json(), true,
          [this, done = std::move(done)](const HttpResponse& r, const Json& a) {
            const bool ok = r.status == 200 && a.is_object() && a["code"].is_string();
            if (!ok) log_.write("services: no link code (" + failureOf(r, a) + ")");
            done(ok, ok ? a["code"].get<std::string>() : "");
          });
}

void OnlineGameServices::linkDevice(std::string code, std::function<void(bool, std::string)> done) {
  signIn(std::move(code), [this, done = std::move(done)](bool ok, std::string why, bool) {
    signedIn_ = signedIn_ || ok;
    if (ok) log_.write("services: this device now belongs to the account of the link code");
    done(ok, why);
  });
}

// --- Saved games ---

std::string OnlineGameServices::gamePath(const std::string& name) const {
  return "/v1/players/me/saved-games/" + segment(name);
}

void OnlineGameServices::openSavedGame(std::string_view name, DataSource, ConflictRule rule,
                                       std::function<void(SavedGameStatus, SavedGame)> done) {
  SavedGameStatus refusal = SavedGameStatus::Success;
  if (!usable("open saved game")) {
    refusal = SavedGameStatus::Authentication;
  } else if (!config_.savedGames) {
    log_.write("services: open saved game refused: saved games are not configured");
    refusal = SavedGameStatus::Internal;
  } else if (!CloudFolder::validName(name)) {
    log_.write("services: open saved game refused: invalid name");
    refusal = SavedGameStatus::BadInput;
  }
  if (refusal != SavedGameStatus::Success) {
    queue_.post([done = std::move(done), refusal] { done(refusal, SavedGame{}); });
    return;
  }
  const std::string n(name);
  request("GET", gamePath(n), Json(), true,
          [this, n, rule, done = std::move(done)](const HttpResponse& r, const Json& g) {
            if (r.status != 200 || !g.is_object()) {
              log_.write("services: open of \"" + n + "\" failed (" + failureOf(r, g) + ")");
              done(r.status == 0     ? SavedGameStatus::Network
                   : r.status == 401 ? SavedGameStatus::Authentication
                                     : SavedGameStatus::Internal,
                   SavedGame{});
              return;
            }
            // Whole and this saved game's, as the local back end checks its files.
            std::optional<Bytes> bytes = fromBase64(g.value("data", ""));
            if (!bytes || g.value("name", "") != n ||
                g.value("size", uint64_t(0)) != bytes->size() ||
                g.value("crc32", uint64_t(0)) != CloudFolder::checksum(*bytes)) {
              log_.write("services: \"" + n + "\" arrived damaged; not used");
              done(SavedGameStatus::Internal, SavedGame{});
              return;
            }
            SavedGame game{n, nextToken_++};
            opened_[game.token] = {n, g.value("version", int64_t(0)), std::move(*bytes), rule};
            done(SavedGameStatus::Success, game);
          });
}

void OnlineGameServices::readSavedGame(const SavedGame& game,
                                       std::function<void(SavedGameStatus, Bytes)> done) {
  SavedGameStatus status = SavedGameStatus::Success;
  Bytes bytes;
  auto it = opened_.find(game.token);
  if (!usable("read saved game")) {
    status = SavedGameStatus::Authentication;
  } else if (it == opened_.end() || it->second.name != game.name) {
    log_.write("services: read saved game refused: the saved game was not opened");
    status = SavedGameStatus::BadInput;
  } else {
    // The open has just fetched it.
    bytes = it->second.bytes;
  }
  queue_.post([done = std::move(done), status, bytes = std::move(bytes)]() mutable {
    done(status, std::move(bytes));
  });
}

void OnlineGameServices::commitSavedGame(const SavedGame& game, const SavedGameUpdate&, Bytes bytes,
                                         std::function<void(SavedGameStatus, SavedGame)> done) {
  SavedGameStatus refusal = SavedGameStatus::Success;
  auto it = opened_.find(game.token);
  if (!usable("commit saved game")) {
    refusal = SavedGameStatus::Authentication;
  } else if (it == opened_.end() || it->second.name != game.name) {
    log_.write("services: commit refused: the saved game was not opened");
    refusal = SavedGameStatus::BadInput;
  } else if (bytes.size() > kMaxSavedGameBytes) {
    log_.write("services: commit refused: a saved game holds at most " +
               std::to_string(kMaxSavedGameBytes) + " bytes");
    refusal = SavedGameStatus::BadInput;
  }
  if (refusal != SavedGameStatus::Success) {
    queue_.post([done = std::move(done), refusal] { done(refusal, SavedGame{}); });
    return;
  }
  commitFrom(game.token, it->second.version, std::move(bytes), std::move(done), false);
}

void OnlineGameServices::commitFrom(uint64_t token, int64_t baseVersion, Bytes bytes,
                                    std::function<void(SavedGameStatus, SavedGame)> done,
                                    bool settled) {
  const std::string name = opened_[token].name;
  Json body{{"base_version", baseVersion},
            {"data", toBase64(bytes)},
            {"crc32", CloudFolder::checksum(bytes)},
            {"played_ms", 0}};
  request("PUT", gamePath(name), body, true,
          [this, token, name, bytes = std::move(bytes), done = std::move(done), settled](
              const HttpResponse& r, const Json& a) mutable {
            auto it = opened_.find(token);
            if (it == opened_.end()) {  // signed out meanwhile
              done(SavedGameStatus::Authentication, SavedGame{});
              return;
            }
            Opened& o = it->second;
            if (r.status == 200 && a.is_object()) {
              o.version = a.value("version", o.version + 1);
              o.bytes = std::move(bytes);
              done(SavedGameStatus::Success, SavedGame{name, token});
              return;
            }
            if (r.status == 409 && a.is_object() && a["current"].is_object() && !settled) {
              // Another device committed since this one opened the saved game: the open's rule
              // decides which copy stays.
              const Json& current = a["current"];
              const int64_t theirs = current.value("version", int64_t(0));
              const bool oursWins =
                  o.rule == ConflictRule::MostRecentlySaved ||
                  (o.rule == ConflictRule::LongestPlaytime && current.value("played_ms", 0) <= 0);
              if (oursWins) {
                log_.write("services: \"" + name + "\" was saved from another device meanwhile; " +
                           "this copy is the newer one and replaces it");
                commitFrom(token, theirs, std::move(bytes), std::move(done), true);
                return;
              }
              log_.write("services: \"" + name + "\" was saved from another device meanwhile; " +
                         "that copy is kept (last known good) and this commit is dropped");
              if (auto kept = fromBase64(current.value("data", ""))) o.bytes = std::move(*kept);
              o.version = theirs;
              done(SavedGameStatus::Internal, SavedGame{name, token});
              return;
            }
            log_.write("services: commit of \"" + name + "\" failed (" + failureOf(r, a) + ")");
            done(r.status == 0                        ? SavedGameStatus::Network
                 : r.status == 401                    ? SavedGameStatus::Authentication
                 : r.status == 400 || r.status == 413 ? SavedGameStatus::BadInput
                                                      : SavedGameStatus::Internal,
                 SavedGame{});
          });
}

// --- The outbox ---

void OnlineGameServices::enqueue(OutboxEntry entry, std::function<void(bool)> done) {
  entry.madeMs = systemClockMs();
  const OutboxEntry stored = outbox_.add(std::move(entry));
  if (done) waiters_[stored.id] = std::move(done);
  if (flushing_) return;  // the round under way reaches it
  flushOutbox();
}

void OnlineGameServices::flushOutbox() {
  if (flushing_ || !signedIn_) return;
  flushing_ = true;
  sendNext();
}

void OnlineGameServices::sendNext() {
  if (outbox_.empty() || !signedIn_) {
    flushing_ = false;
    return;
  }
  const OutboxEntry e = outbox_.entries().front();
  std::string path;
  Json body{{"report_id", e.id}};
  if (e.kind == "score") {
    path = "/v1/boards/" + segment(e.target) + "/scores";
    body["score"] = e.value;
  } else if (e.kind == "run") {
    path = "/v1/runs";
    const auto text = storage_.read(runBodyFile(e.id));
    Json run = text ? Json::parse(*text, nullptr, false) : Json();
    if (!run.is_object()) {
      log_.write("services: the run " + e.target + " waiting in the outbox cannot be read (" +
                 runBodyFile(e.id) + "); dropped");
      if (storage_.exists(runBodyFile(e.id))) storage_.keepAside(runBodyFile(e.id));
      outbox_.remove(e.id);
      if (e.id == lastRunEntry_) lastRun_.state = RunCheck::State::None;
      sendNext();
      return;
    }
    run["report_id"] = e.id;
    body = std::move(run);
  } else if (e.kind == "unlock" || e.kind == "increment") {
    path = "/v1/achievements/" + segment(e.target) + "/" + e.kind;
    body["total_steps"] = e.totalSteps;
    if (e.kind == "increment") body["steps"] = e.value;
  } else {
    path = "/v1/events/" + segment(e.target) + "/increment";
    body["amount"] = e.value;
  }
  request("POST", path, body, true, [this, e](const HttpResponse& r, const Json& a) {
    auto waiter = waiters_.extract(e.id);
    if (e.kind == "run") tookRunAnswer(e, r, a);
    const bool delivered = r.status == 200 || (e.kind == "run" && r.status == 202);
    if (delivered || !worthRetrying(r.status)) {
      if (!delivered)
        log_.write("services: the server refused " + e.kind + " " + e.target + " (" +
                   failureOf(r, a) + "); dropped from the outbox");
      outbox_.remove(e.id);
      if (e.kind == "run") storage_.remove(runBodyFile(e.id));
      retryDelay_ = options_.retrySeconds;
      if (!waiter.empty() && waiter.mapped()) waiter.mapped()(delivered);
      sendNext();
      return;
    }
    log_.write("services: " + e.kind + " " + e.target + " waits in the outbox (" + failureOf(r, a) +
               ")");
    if (!waiter.empty() && waiter.mapped()) waiter.mapped()(false);
    // Everything else waits for the next round: tell the callers now rather than never.
    auto rest = std::move(waiters_);
    waiters_.clear();
    for (auto& [id, w] : rest)
      if (w) w(false);
    flushing_ = false;
    retryLater();
  });
}

void OnlineGameServices::retryLater() {
  nextRetry_ = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(retryDelay_));
  retryDelay_ = std::min(retryDelay_ * 2, kMaxRetrySeconds);
}

void OnlineGameServices::poll() {
  if (flushing_ || !signedIn_ || outbox_.empty()) return;
  if (std::chrono::steady_clock::now() < nextRetry_) return;
  flushOutbox();
}

// --- Leaderboards ---

void OnlineGameServices::reportScore(std::string_view board, int64_t score,
                                     std::function<void(bool)> done) {
  if (!usable("report score") || board.empty() || score < 0) {
    queue_.post([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  lastBoard_ = board;
  enqueue({"", "score", std::string(board), score, 1, 0}, std::move(done));
}

void OnlineGameServices::showLeaderboards() {
  showLeaderboard("");
}

void OnlineGameServices::showLeaderboard(std::string_view board) {
  if (!usable("show leaderboard") || !screens_) return;
  const std::string shown = board.empty() ? lastBoard_ : std::string(board);
  if (shown.empty()) {
    queue_.post([this] {
      if (screens_) screens_->showScores("", {}, playerId_);
    });
    return;
  }
  request("GET",
          "/v1/boards/" + segment(shown) +
              "/scores?span=all&start=top&rows=" + std::to_string(kScreenRows),
          Json(), true, [this, shown](const HttpResponse& r, const Json& a) {
            if (!screens_) return;
            if (r.status != 200) {
              log_.write("services: leaderboard " + shown + " not shown (" + failureOf(r, a) + ")");
              screens_->showOffline(false);
              return;
            }
            std::vector<LeaderboardScore> rows = rowsOf(a);
            // The player's own row, when it lies below the page, goes last (the screen marks it).
            if (a["player"].is_object() &&
                std::none_of(rows.begin(), rows.end(),
                             [&](const LeaderboardScore& s) { return s.playerId == playerId_; })) {
              rows.push_back(rowOf(a["player"]));
            }
            screens_->showScores(shown, rows, playerId_);
          });
}

void OnlineGameServices::loadScores(std::string_view board,
                                    std::function<void(std::vector<LeaderboardScore>)> done) {
  if (!usable("load scores") || board.empty()) {
    queue_.post([done = std::move(done)] { done({}); });
    return;
  }
  request("GET",
          "/v1/boards/" + segment(board) +
              "/scores?span=all&start=top&rows=" + std::to_string(kAllScoresRows),
          Json(), true, [done = std::move(done)](const HttpResponse& r, const Json& a) {
            done(r.status == 200 ? rowsOf(a) : std::vector<LeaderboardScore>{});
          });
}

void OnlineGameServices::loadScorePage(
    std::string_view board, int rows, ScoreStart start, TimeSpan span,
    std::function<void(bool, std::vector<LeaderboardScore>)> done) {
  if (!usable("load score page") || board.empty() || rows <= 0) {
    queue_.post([done = std::move(done)] { done(false, {}); });
    return;
  }
  const std::string query = std::string("?span=") + spanName(span) +
                            "&start=" + (start == ScoreStart::TopScores ? "top" : "player") +
                            "&rows=" + std::to_string(std::min(rows, kAllScoresRows));
  request("GET", "/v1/boards/" + segment(board) + "/scores" + query, Json(), true,
          [this, done = std::move(done)](const HttpResponse& r, const Json& a) {
            if (r.status != 200)
              log_.write("services: score page failed (" + failureOf(r, a) + ")");
            done(r.status == 200, r.status == 200 ? rowsOf(a) : std::vector<LeaderboardScore>{});
          });
}

// --- Stage runs ---

std::string OnlineGameServices::runBodyFile(const std::string& id) {
  return "outbox_run_" + id + ".json";
}

void OnlineGameServices::submitRun(StageRunReport run) {
  lastRun_ = RunCheck{RunCheck::State::Waiting, run.scene, run.hard, "", ""};
  const std::string packed = zlibPack(run.recording);
  const Json body{{"scene", run.scene},
                  {"mode", run.hard ? "hard" : "normal"},
                  {"content_hash", run.contentHash},
                  {"recording", toBase64(Bytes(packed.begin(), packed.end()))},
                  {"outcome", run.outcome},
                  {"coins", run.coins},
                  {"stars", run.stars},
                  {"state_hash", std::to_string(run.stateHash)}};
  // The body waits in a file of its own: the outbox's list is rewritten at every change and a
  // recording is far larger than a score.
  const std::string id = Outbox::newId();
  std::string error;
  if (!storage_.write(runBodyFile(id), body.dump(), &error)) {
    log_.write("services: the run of " + run.scene + " cannot be kept for sending (" + error +
               "); not sent");
    lastRun_.state = RunCheck::State::None;
    return;
  }
  lastRunEntry_ = id;
  if (!signedIn_) {
    // Kept for the next session's outbox round.
    outbox_.add({id, "run", run.scene, 0, 1, systemClockMs()});
    return;
  }
  enqueue({id, "run", run.scene, 0, 1, 0}, nullptr);
}

void OnlineGameServices::tookRunAnswer(const OutboxEntry& e, const HttpResponse& r, const Json& a) {
  if (e.id != lastRunEntry_) return;
  if (r.status == 200 || r.status == 202) {
    const Json& id = a.is_object() ? a["run_id"] : Json();
    lastRun_.runId = id.is_number_integer() ? std::to_string(id.get<int64_t>())
                     : id.is_string()       ? id.get<std::string>()
                                            : "";
    const std::string status = a.is_object() ? a.value("status", "pending") : "pending";
    lastRun_.state = status == "verified"  ? RunCheck::State::Counted
                     : status == "refused" ? RunCheck::State::Refused
                                           : RunCheck::State::Checking;
    lastRun_.reason = a.is_object() ? a.value("reason", "") : "";
  } else if (r.status == 409 && a.is_object() && a.value("update", false)) {
    lastRun_.state = RunCheck::State::UpdateNeeded;
  } else if (!worthRetrying(r.status)) {
    lastRun_.state = RunCheck::State::Refused;
    lastRun_.reason = a.is_object() ? a.value("error", "") : "";
  }
}

void OnlineGameServices::refreshRunCheck(std::function<void(RunCheck)> done) {
  if (lastRun_.state != RunCheck::State::Checking || lastRun_.runId.empty() || !signedIn_) {
    queue_.post([this, done = std::move(done)] {
      if (done) done(lastRun_);
    });
    return;
  }
  const std::string id = lastRun_.runId;
  request("GET", "/v1/runs/" + segment(id), Json(), true,
          [this, id, done = std::move(done)](const HttpResponse& r, const Json& a) {
            if (r.status == 200 && a.is_object() && lastRun_.runId == id) {
              const std::string status = a.value("status", "pending");
              if (status == "verified") lastRun_.state = RunCheck::State::Counted;
              if (status == "refused") {
                lastRun_.state = RunCheck::State::Refused;
                lastRun_.reason = a.value("reason", "");
              }
            } else if (r.status != 200) {
              log_.write("services: the run's verdict was not read (" + failureOf(r, a) + ")");
            }
            if (done) done(lastRun_);
          });
}

void OnlineGameServices::loadStageBoard(
    std::string_view scene, bool hard, std::string_view kind,
    std::function<void(bool, std::vector<LeaderboardScore>)> done) {
  if (!usable("load stage board") || scene.empty()) {
    queue_.post([done = std::move(done)] { done(false, {}); });
    return;
  }
  request("GET",
          "/v1/stages/" + segment(scene) + (hard ? "/hard/" : "/normal/") + segment(kind) +
              "?rows=" + std::to_string(kScreenRows),
          Json(), true, [this, done = std::move(done)](const HttpResponse& r, const Json& a) {
            if (r.status != 200) {
              log_.write("services: stage board not loaded (" + failureOf(r, a) + ")");
              done(false, {});
              return;
            }
            std::vector<LeaderboardScore> rows = rowsOf(a);
            if (a["player"].is_object() &&
                std::none_of(rows.begin(), rows.end(),
                             [&](const LeaderboardScore& s) { return s.playerId == playerId_; })) {
              rows.push_back(rowOf(a["player"]));
            }
            done(true, rows);
          });
}

void OnlineGameServices::fetchRunRecording(std::string_view runId,
                                           std::function<void(bool, std::string)> done) {
  if (!usable("fetch run recording") || !isRunId(runId)) {
    queue_.post([done = std::move(done)] { done(false, {}); });
    return;
  }
  request("GET", "/v1/runs/" + std::string(runId) + "/recording", Json(), true,
          [this, done = std::move(done)](const HttpResponse& r, const Json& a) {
            if (r.status != 200 || !a.is_object() || !a["recording"].is_string()) {
              log_.write("services: the run's recording was not loaded (" + failureOf(r, a) + ")");
              done(false, {});
              return;
            }
            const std::optional<Bytes> packed = fromBase64(a["recording"].get<std::string>());
            std::optional<std::string> text;
            if (packed)
              text = zlibUnpack(
                  std::string_view(reinterpret_cast<const char*>(packed->data()), packed->size()),
                  kMaxRecordingText);
            if (!text) {
              log_.write("services: the run's recording is damaged");
              done(false, {});
              return;
            }
            done(true, std::move(*text));
          });
}

// --- Achievements ---

void OnlineGameServices::showAchievements() {
  if (!usable("show achievements") || !screens_) return;
  request("GET", "/v1/achievements", Json(), true, [this](const HttpResponse& r, const Json& a) {
    if (!screens_) return;
    if (r.status != 200 || !a["achievements"].is_array()) {
      log_.write("services: achievements not shown (" + failureOf(r, a) + ")");
      screens_->showOffline(true);
      return;
    }
    // The game's achievements, each with the progress the server has.
    std::vector<AchievementState> list;
    for (const auto& [id, steps] : achievementSteps_) {
      AchievementState s{id, false, 0, steps, 0};
      for (const auto& row : a["achievements"])
        if (row.is_object() && row.value("id", "") == id) {
          s.steps = row.value("steps", 0);
          s.unlocked = row.value("unlocked", false);
          s.date = row.value("date", int64_t(0));
        }
      list.push_back(s);
    }
    screens_->showAchievements(list);
  });
}

void OnlineGameServices::unlockAchievement(std::string_view id, std::function<void(bool)> done) {
  if (!usable("unlock achievement") || id.empty()) {
    queue_.post([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  enqueue({"", "unlock", std::string(id), 0, stepsOf(id), 0}, std::move(done));
}

void OnlineGameServices::incrementAchievement(std::string_view id, int32_t steps,
                                              std::function<void(bool)> done) {
  if (!usable("increment achievement") || id.empty() || steps <= 0) {
    queue_.post([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  enqueue({"", "increment", std::string(id), steps, stepsOf(id), 0}, std::move(done));
}

// --- Events ---

void OnlineGameServices::incrementEvent(std::string_view id, uint32_t amount) {
  if (!usable("increment event") || id.empty() || amount == 0) return;
  enqueue({"", "event", std::string(id), amount, 1, 0}, nullptr);
}

void OnlineGameServices::loadEvent(std::string_view id,
                                   std::function<void(bool, ServiceEvent)> done) {
  ServiceEvent event{std::string(id), std::string(id), 0};
  if (!usable("load event") || id.empty()) {
    queue_.post([done = std::move(done), event] { done(false, event); });
    return;
  }
  request("GET", "/v1/events/" + segment(id), Json(), true,
          [done = std::move(done), event](const HttpResponse& r, const Json& a) mutable {
            const bool ok = r.status == 200 && a.is_object();
            if (ok) event.count = a.value("count", uint64_t(0));
            done(ok, event);
          });
}

void OnlineGameServices::loadAllEvents(std::function<void(bool, std::vector<ServiceEvent>)> done) {
  if (!usable("load events")) {
    queue_.post([done = std::move(done)] { done(false, {}); });
    return;
  }
  request("GET", "/v1/events", Json(), true,
          [done = std::move(done)](const HttpResponse& r, const Json& a) {
            std::vector<ServiceEvent> all;
            const bool ok = r.status == 200 && a.is_object() && a["events"].is_array();
            if (ok)
              for (const auto& e : a["events"])
                if (e.is_object())
                  all.push_back(
                      {e.value("id", ""), e.value("name", ""), e.value("count", uint64_t(0))});
            done(ok, std::move(all));
          });
}

// --- The simple cloud slot: the saved game "slot_NAME", written over whatever is there ---

void OnlineGameServices::writeSlot(std::string_view name, std::string_view text,
                                   std::function<void(bool)> done) {
  const std::string file = std::string(kSlotPrefix) + std::string(name);
  auto finish = [done = std::move(done)](SavedGameStatus s, SavedGame) {
    if (done) done(s == SavedGameStatus::Success);
  };
  if (!CloudFolder::validName(file)) {
    queue_.post([finish] { finish(SavedGameStatus::BadInput, {}); });
    return;
  }
  const ServicesConfig was = config_;
  config_.savedGames = true;  // the slot works without the saved-games configuration
  openSavedGame(file, DataSource::NetworkOnly, ConflictRule::MostRecentlySaved,
                [this, bytes = bytesOf(text), finish](SavedGameStatus s, SavedGame g) mutable {
                  if (s != SavedGameStatus::Success) return finish(s, g);
                  commitSavedGame(g, SavedGameUpdate{}, std::move(bytes), finish);
                });
  config_ = was;
}

void OnlineGameServices::readSlot(std::string_view name,
                                  std::function<void(bool, std::string)> done) {
  const std::string file = std::string(kSlotPrefix) + std::string(name);
  if (!usable("read slot") || !CloudFolder::validName(file)) {
    queue_.post([done = std::move(done)] { done(false, ""); });
    return;
  }
  request("GET", gamePath(file), Json(), true,
          [done = std::move(done)](const HttpResponse& r, const Json& g) {
            std::optional<Bytes> bytes;
            if (r.status == 200 && g.is_object()) bytes = fromBase64(g.value("data", ""));
            // A slot never written reads as a failure, as the local back end's does.
            const bool ok = bytes && g.value("version", int64_t(0)) > 0 && !bytes->empty();
            done(ok, ok ? textOf(*bytes) : "");
          });
}

void OnlineGameServices::deleteSlot(std::string_view name, std::function<void(bool)> done) {
  const std::string file = std::string(kSlotPrefix) + std::string(name);
  if (!usable("delete slot") || !CloudFolder::validName(file)) {
    queue_.post([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  request("DELETE", gamePath(file), Json(), true,
          [done = std::move(done)](const HttpResponse& r, const Json&) {
            if (done) done(r.status == 200);
          });
}

}  // namespace sky
