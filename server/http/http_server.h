// The HTTP layer over cpp-httplib: routes by method and path pattern, JSON bodies in and out, a
// body size limit, rate limits per client address and per session token (429), CORS for the
// allowed browser origins, and every failure answered with a status and {"error": reason}.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/http/api.h"
#include "server/options.h"

namespace httplib {
class Server;
}

namespace skyserver {

class RateLimiter;

class HttpServer {
 public:
  using Handler = std::function<ApiResponse(const ApiRequest&)>;

  explicit HttpServer(const ServerOptions& options);
  ~HttpServer();

  /// Adds a route; `pattern` is a regular expression over the path whose groups become the
  /// request's captures.
  void route(const std::string& method, const std::string& pattern, Handler handler);

  /// Binds the listening socket; the port it got (-1 when it cannot bind).
  int bind();
  /// Serves until `stop` (blocks).
  bool run();
  void stop();

 private:
  ApiResponse dispatch(const Handler& handler, ApiRequest& request, const std::string& body);
  std::string clientAddress(const std::string& remote, const std::string& forwarded) const;

  ServerOptions options_;
  std::unique_ptr<httplib::Server> http_;
  std::unique_ptr<RateLimiter> perAddress_;
  std::unique_ptr<RateLimiter> perToken_;
};

}  // namespace skyserver
