// An HTTP client for the online game services: one request at a time per call, its answer handed
// to a callback that may run on another thread (the caller moves it onto the main loop). Built on
// libcurl with a worker thread on the desktop (curl_http_client.cpp) and on emscripten's fetch in
// the browser (fetch_http_client.cpp).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace sky {

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  /// JSON text ("" for none).
  std::string body;
  /// The session token for the Authorization header ("" for none). Never logged.
  std::string bearer;
};

struct HttpResponse {
  /// The HTTP status; 0 when no answer came (no network, the server down, a time-out).
  int status = 0;
  std::string body;
  /// Why no answer came (status 0).
  std::string error;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  /// Sends `request`; `done` gets the answer once, on any thread. Requests are answered in the
  /// order they were sent. Destroying the client gives up what is still under way (`done` is
  /// then not called).
  virtual void send(HttpRequest request, std::function<void(HttpResponse)> done) = 0;
};

/// The platform's HTTP client; `timeoutSeconds` bounds each request.
std::unique_ptr<HttpClient> makeHttpClient(int timeoutSeconds);

}  // namespace sky
