// The real services for the tests of this folder: a PostgreSQL cluster of its own in a temporary
// folder (scripts/pg_cluster.sh) and skyfold-server on a free loopback port over it, started once
// for the whole executable and stopped at its end. Without PostgreSQL's programs every test skips,
// saying so.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/http_client.h"

namespace srv {

/// A skyfold-server process, stopped (SIGTERM, then waited for) with the object.
class ServerProcess {
 public:
  /// Starts the server on `databaseUrl` with `extra` options; `port` 0 picks a free one.
  ServerProcess(const std::string& databaseUrl, std::vector<std::string> extra, int port = 0);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  /// The port it listens on (0: it did not start; `problem()` says why).
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  const std::string& problem() const { return problem_; }

 private:
  int pid_ = -1;
  int port_ = 0;
  std::string folder_;
  std::string problem_;
};

/// The cluster and the server shared by the executable's tests.
struct Services {
  /// Why the tests skip ("" when the services run).
  std::string skipReason;
  std::string databaseUrl;
  std::unique_ptr<ServerProcess> server;
  std::string url() const { return server ? server->url() : ""; }

  /// Runs `sql` through psql; its output rows, one per line.
  std::string sql(const std::string& sql) const;
};

/// The shared services (started at the first test).
Services& services();

/// Skips the test when the services cannot run.
#define SKIP_WITHOUT_SERVICES()                                  \
  do {                                                           \
    if (!srv::services().skipReason.empty())                     \
      GTEST_SKIP() << "SKIPPED: " << srv::services().skipReason; \
  } while (0)

/// One request, waited for.
sky::HttpResponse call(const std::string& base, const std::string& method, const std::string& path,
                       const std::string& body = "", const std::string& token = "");

/// Signs a new device in; its token and player id.
struct Session {
  std::string token;
  std::string playerId;
};
Session signInDevice(const std::string& base, const std::string& name);

/// A port on the loopback address that nothing listens on right now.
int unusedPort();

/// Calls `step` (a frame, a pump) until `done` holds or `seconds` of real time have passed;
/// whether it holds.
bool until(const std::function<bool()>& done, const std::function<void()>& step,
           double seconds = 20);

}  // namespace srv
