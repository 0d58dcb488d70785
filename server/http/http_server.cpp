#include "server/http/http_server.h"

#include <httplib.h>

#include <algorithm>

#include "server/crypto.h"
#include "server/http/rate_limiter.h"
#include "server/server_log.h"

namespace skyserver {

namespace {

void answer(httplib::Response& res, const ApiResponse& a) {
  res.status = a.status;
  res.set_content(a.body.dump(), "application/json");
}

void refuse(httplib::Response& res, int status, const std::string& reason) {
  answer(res, {status, json{{"error", reason}}});
}

std::string bearerOf(const httplib::Request& req) {
  const std::string h = req.get_header_value("Authorization");
  constexpr std::string_view kPrefix = "Bearer ";
  return h.size() > kPrefix.size() && h.compare(0, kPrefix.size(), kPrefix) == 0
             ? h.substr(kPrefix.size())
             : "";
}

}  // namespace

HttpServer::HttpServer(const ServerOptions& options)
    : options_(options),
      http_(std::make_unique<httplib::Server>()),
      perAddress_(std::make_unique<RateLimiter>(options.perAddress)),
      perToken_(std::make_unique<RateLimiter>(options.perToken)) {
  const size_t threads = static_cast<size_t>(std::max(1, options_.threads));
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http_->set_payload_max_length(options_.maxBodyBytes);
  http_->set_read_timeout(10);
  http_->set_write_timeout(10);
  // NOTE: a kept-alive connection holds its request thread until it closes, and a connection
  // beyond the thread count waits for one; after 1,000 requests on one connection a waiting
  // client could go past its read timeout (the load benchmark's failed reports at 32
  // connections on 8 threads). A connection gives its thread up after 100 requests.
  http_->set_keep_alive_max_count(100);
  http_->set_tcp_nodelay(true);
  // An idle kept-alive connection holds a request thread: let it go soon (and a stop with it).
  http_->set_keep_alive_timeout(2);

  // Failures that the library answers itself (no route, a body over the limit, a request it
  // cannot parse) get a reason as well.
  http_->set_error_handler([this](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    std::string reason = "the request was refused";
    if (res.status == 404) reason = "no such route";
    if (res.status == 413)
      reason = "the body is larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
    if (res.status == 400) reason = "the request is malformed";
    refuse(res, res.status, reason);
  });
  http_->set_exception_handler(
      [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        logLine("request failed inside the HTTP library");
        refuse(res, 500, "internal error");
      });

  // CORS: only for the allowed origins, and the preflight of any route.
  auto allowed = [this](const httplib::Request& req) -> std::string {
    const std::string origin = req.get_header_value("Origin");
    if (origin.empty()) return "";
    for (const std::string& o : options_.allowOrigins)
      if (o == "*" || o == origin) return origin;
    return "";
  };
  http_->set_post_routing_handler([allowed](const httplib::Request& req, httplib::Response& res) {
    const std::string origin = allowed(req);
    if (origin.empty()) return;
    res.set_header("Access-Control-Allow-Origin", origin);
    res.set_header("Vary", "Origin");
  });
  http_->Options(".*", [allowed](const httplib::Request& req, httplib::Response& res) {
    if (allowed(req).empty()) {
      refuse(res, 403, "this origin may not call the server");
      return;
    }
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, DELETE");
    res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
    res.set_header("Access-Control-Max-Age", "600");
  });

  if (options_.accessLog)
    http_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
      // The path names a board or a saved game, never a secret; the query, the headers and the
      // bodies are left out.
      logLine(req.method + " " + req.path + " " + std::to_string(res.status) + " " +
              clientAddress(req.remote_addr, req.get_header_value("X-Forwarded-For")));
    });
}

HttpServer::~HttpServer() = default;

std::string HttpServer::clientAddress(const std::string& remote,
                                      const std::string& forwarded) const {
  if (!options_.trustForwardedFor || forwarded.empty()) return remote;
  // Our proxy appends the address it saw; earlier entries are the client's own claims.
  const size_t comma = forwarded.rfind(',');
  std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
  last.erase(0, last.find_first_not_of(' '));
  return last.empty() ? remote : last;
}

void HttpServer::route(const std::string& method, const std::string& pattern, Handler handler) {
  auto serve = [this, handler = std::move(handler)](const httplib::Request& req,
                                                    httplib::Response& res) {
    ApiRequest r;
    r.address = clientAddress(req.remote_addr, req.get_header_value("X-Forwarded-For"));
    if (!perAddress_->allow(r.address)) {
      res.set_header("Retry-After", std::to_string(perAddress_->retryAfter()));
      refuse(res, 429, "too many requests from this address");
      return;
    }
    r.token = bearerOf(req);
    // Keyed by a hash: the table never holds a token.
    if (!r.token.empty() && !perToken_->allow(hexOf(sha256(r.token)).substr(0, 32))) {
      res.set_header("Retry-After", std::to_string(perToken_->retryAfter()));
      refuse(res, 429, "too many requests for this session");
      return;
    }
    for (size_t i = 1; i < req.matches.size(); ++i) r.captures.push_back(req.matches[i].str());
    for (const auto& [k, v] : req.params) r.query.emplace(k, v);
    answer(res, dispatch(handler, r, req.body));
  };
  if (method == "GET")
    http_->Get(pattern, serve);
  else if (method == "POST")
    http_->Post(pattern, serve);
  else if (method == "PUT")
    http_->Put(pattern, serve);
  else if (method == "DELETE")
    http_->Delete(pattern, serve);
}

ApiResponse HttpServer::dispatch(const Handler& handler, ApiRequest& request,
                                 const std::string& body) {
  try {
    if (!body.empty()) {
      request.body = json::parse(body, nullptr, false);
      if (request.body.is_discarded()) throw ApiError(400, "the body is not JSON");
    }
    return handler(request);
  } catch (const ApiError& e) {
    return {e.status, json{{"error", e.what()}}};
  } catch (const json::exception& e) {
    // A value of the wrong kind deep in a body (the handlers check the fields they read).
    return {400, json{{"error", "the body does not have the expected shape"}}};
  } catch (const std::exception& e) {
    // NOTE: the message of a database error may quote values of the query; only its kind goes
    // to the log.
    logLine(std::string("request failed: ") + typeid(e).name());
    return {500, json{{"error", "internal error"}}};
  }
}

int HttpServer::bind() {
  if (options_.port == 0) return http_->bind_to_any_port(options_.listen);
  return http_->bind_to_port(options_.listen, options_.port) ? options_.port : -1;
}

bool HttpServer::run() {
  return http_->listen_after_bind();
}

void HttpServer::stop() {
  http_->stop();
}

}  // namespace skyserver
