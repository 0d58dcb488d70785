// skyfold-server: applies the schema's migrations, then serves the game services until SIGINT or
// SIGTERM. Usage: skyfold-server --help.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <thread>

#include "server/http/http_server.h"
#include "server/options.h"
#include "server/routes/routes.h"
#include "server/server_log.h"
#include "server/store/database.h"
#include "server/store/migrations.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) {
  stopRequested = 1;
}
}  // namespace

int main(int argc, char** argv) {
  using namespace skyserver;
  std::string error;
  bool help = false;
  auto options = parseOptions(argc, argv, error, help);
  if (help) {
    std::fputs(usageText(), stdout);
    return 0;
  }
  if (!options) {
    std::fprintf(stderr, "skyfold-server: %s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<Database> db;
  try {
    db = std::make_unique<Database>(options->databaseUrl, options->threads);
    for (const std::string& m : applyMigrations(*db, options->migrations))
      logLine("applied the migration " + m);
  } catch (const std::exception& e) {
    // libpq's message names the host and the database, never the password.
    logLine(std::string("cannot start: ") + e.what());
    return 1;
  }

  HttpServer http(*options);
  RouteContext ctx{*db, *options};
  addRoutes(http, ctx);
  const int port = http.bind();
  if (port < 0) {
    logLine("cannot listen on " + options->listen + ":" + std::to_string(options->port));
    return 1;
  }
  if (!options->portFile.empty()) {
    // Written whole under another name first, so a reader never sees half a number.
    const std::string tmp = options->portFile + ".tmp";
    std::ofstream(tmp) << port << "\n";
    std::rename(tmp.c_str(), options->portFile.c_str());
  }
  logLine("listening on " + options->listen + ":" + std::to_string(port));

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  // The signal handler only sets a flag; this thread turns it into a stop.
  std::thread watcher([&http] {
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    http.stop();
  });
  const bool ok = http.run();
  stopRequested = 1;
  watcher.join();
  logLine("stopped");
  return ok || stopRequested ? 0 : 1;
}
