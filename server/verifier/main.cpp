// skyfold-verifier: takes pending stage runs from the server's database, re-flies each from its
// recording with this machine's content, and records the verdict (and, for a verified run, the
// boards). Any number of verifiers may work one database. Usage: skyfold-verifier --help.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pqxx/pqxx>
#include <string>
#include <thread>

#include "app/options.h"
#include "app/setup.h"
#include "engine/content/components.h"
#include "engine/content/content_hash.h"
#include "game/components.h"
#include "server/store/runs_store.h"
#include "server/verifier/run_verifier.h"

namespace {
// The loop in main reads this only between runs, so a signal that comes during a flight takes
// effect after that run's verdict has been committed. The handler does nothing but set it, because
// little else is allowed inside a signal handler.
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) {
  stopRequested = 1;
}

// The defaults named here are repeated by hand from main's variables and from VerifyLimits, so a
// changed default has to be changed in both places.
const char* const kUsage = R"(skyfold-verifier: re-flies the stage runs sent to skyfold-server and
lets only those that fly as claimed reach the boards.

  --database-url URL    PostgreSQL connection (default: the DATABASE_URL environment variable)
  --content-dir DIR     the content to fly (default: the game's installed content); only runs
                        sent with this content's fingerprint are taken
  --total-board ID      the total-score board of verified runs (default skyfold_total_score)
  --name NAME           this verifier's name in the runs it checks (default host:pid)
  --once                stop once no run is pending
  --max-seconds S       wall time one run may take before it is refused (default 20)
  --frames-per-second N re-fly no faster than N frames a second (a verifier sharing a busy
                        machine; default: as fast as it goes)
  --max-attempts N      refuse a run that N verifiers began and never finished (each one
                        crashed or was killed while flying it; default 3)
  --abort-on-run ID     abort (crash) when run ID is taken: for the tests of --max-attempts
  --quiet               no line per run
)";

// The flush makes each line appear at once even when stdout is a pipe or a file, where it would
// otherwise wait in the buffer. Errors go to stderr directly and are not silenced by --quiet.
void say(bool quiet, const std::string& line) {
  if (quiet) return;
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}
}  // namespace

// Exit codes: 0 after --help, a stop signal or a finished --once; 1 when the content cannot be
// read or set up; 2 for a bad command line or no database.
int main(int argc, char** argv) {
  sky::registerEngineComponents();
  registerGameComponents();
  std::string url = std::getenv("DATABASE_URL") ? std::getenv("DATABASE_URL") : "";
  sky::app::Options game;
  std::string totalBoard = "skyfold_total_score", name;
  bool once = false, quiet = false;
  skyverify::VerifyLimits limits;
  // 0 means no pacing: verifyRun installs its waiting hook only for a value above 0.
  double pace = 0;
  long maxAttempts = 3;
  // The option accepts positive numbers only, so -1 stands for "not given".
  long long abortOnRun = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but comes last matches none of the value branches and ends up
    // reported as unknown.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--once") {
      once = true;
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (hasValue && arg == "--database-url") {
      url = argv[++i];
    } else if (hasValue && arg == "--content-dir") {
      game.contentDir = argv[++i];
    } else if (hasValue && arg == "--total-board") {
      totalBoard = argv[++i];
    } else if (hasValue && arg == "--name") {
      name = argv[++i];
    } else if (hasValue && (arg == "--max-attempts" || arg == "--abort-on-run")) {
      char* end = nullptr;
      const long long v = std::strtoll(argv[++i], &end, 10);
      // Both tests are needed: "12x" stops at the x and fails the first, while an empty value
      // leaves nothing unread but yields 0 and fails the second.
      if (*end || v <= 0) {
        std::fprintf(stderr, "skyfold-verifier: %s needs a positive whole number\n", arg.c_str());
        return 2;
      }
      if (arg == "--max-attempts")
        maxAttempts = static_cast<long>(v);
      else
        abortOnRun = v;
    } else if (hasValue && (arg == "--max-seconds" || arg == "--frames-per-second")) {
      char* end = nullptr;
      const double v = std::strtod(argv[++i], &end);
      if (*end || v <= 0) {
        std::fprintf(stderr, "skyfold-verifier: %s needs a positive number\n", arg.c_str());
        return 2;
      }
      (arg == "--max-seconds" ? limits.maxSeconds : pace) = v;
    } else {
      std::fprintf(stderr, "skyfold-verifier: unknown option %s (see --help)\n", arg.c_str());
      return 2;
    }
  }
  if (url.empty()) {
    std::fprintf(stderr, "skyfold-verifier: no database (--database-url or DATABASE_URL)\n");
    return 2;
  }
  if (name.empty()) {
    // The last byte is never handed to gethostname and stays zero, so even a host name that was
    // cut short ends properly.
    char host[256] = "host";
    gethostname(host, sizeof host - 1);
    name = std::string(host) + ":" + std::to_string(getpid());
  }
  const std::string content = sky::app::contentFolder(game);
  // The fingerprint selects the work: takePendingRun is given it so that this verifier gets only
  // runs flown on the same content.
  const std::string hash = sky::content::contentHash(content);
  if (hash.empty()) {
    std::fprintf(stderr, "skyfold-verifier: cannot read the content folder %s\n", content.c_str());
    return 1;
  }
  // The resolved folder is pinned before any world is set up, so the flights read the very folder
  // that was hashed. The lambda below holds `game` by reference and sees this value.
  game.contentDir = content;
  const sky::app::WorldSetup setup = [&game](sky::World& w, std::string& error) {
    return sky::app::setupWorld(w, game, error);
  };
  {
    // The content is read and checked once, before the first run.
    sky::World warm;
    warm.platform().log().setEcho(false);
    std::string error;
    if (!setup(warm, error)) {
      std::fprintf(stderr, "skyfold-verifier: the content is broken: %s\n", error.c_str());
      return 1;
    }
  }
  // Installed only after the content check, so until here an interrupt still ends the process at
  // once.
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  say(quiet, "verifier " + name + " on content " + hash);

  // Two connections, because `conn` keeps one transaction open for the whole flight to hold the
  // run's lock, while the attempt count must commit on its own in the meantime.
  std::unique_ptr<pqxx::connection> conn, attemptConn;
  while (!stopRequested) {
    try {
      // Opened on demand: the handlers below drop both connections after an error, and the next
      // pass makes new ones here.
      if (!conn) conn = std::make_unique<pqxx::connection>(url);
      if (!attemptConn) attemptConn = std::make_unique<pqxx::connection>(url);
      pqxx::work w(*conn);
      auto job = skyserver::takePendingRun(w, hash);
      if (!job) {
        // Ends the transaction before the sleep instead of holding it open while idle. No job can
        // also mean that the remaining runs are locked by other verifiers, so --once may stop
        // while those are still being flown.
        w.commit();
        if (once) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        continue;
      }
      // The run's row stays locked until the verdict commits: another verifier skips it, and if
      // this one dies the lock goes with its connection and the run is pending again.
      say(quiet, "taken run " + std::to_string(job->id));
      // Counted and committed before the flight: a crash while flying leaves the count behind.
      const int before = skyserver::countRunAttempt(*attemptConn, job->id, name);
      skyverify::Verification v;
      // With the default of 3, runs with 0, 1 or 2 earlier attempts are flown and one with 3 is
      // refused unflown. The refusal goes through finishRun like any other verdict, so the run
      // does not come round again.
      if (before >= maxAttempts) {
        v.verdict.reason =
            "the run stopped the checker " + std::to_string(before) + " times; it is not counted";
      } else {
        // Placed after the count is committed, so the crash leaves the same trace as a real one in
        // mid-flight.
        if (job->id == abortOnRun) std::abort();
        v = skyverify::verifyRun(job->run, limits, setup, pace);
      }
      // Written in the transaction that holds the lock, so the verdict and the release of the run
      // take effect together or not at all.
      skyserver::finishRun(w, *job, v.verdict, name, totalBoard, nowMs());
      w.commit();
      char figures[96];
      std::snprintf(figures, sizeof figures, " (%lld frames in %.3f s)",
                    static_cast<long long>(v.frames), v.wallSeconds);
      // Printed after the commit, so a reported verdict is a stored one. A run refused for its
      // attempts shows 0 frames and 0.000 s.
      say(quiet,
          "run " + std::to_string(job->id) + " " +
              (v.verdict.accepted ? std::string("verified") : "refused: " + v.verdict.reason) +
              figures);
    } catch (const pqxx::broken_connection&) {
      // Unwinding has already destroyed the transaction `w`, so its connection can go. Both are
      // dropped, as either may be the broken one.
      conn.reset();
      attemptConn.reset();
      std::fprintf(stderr, "skyfold-verifier: the database cannot be reached; trying again\n");
      std::this_thread::sleep_for(std::chrono::seconds(1));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "skyfold-verifier: %s\n", e.what());
      // The run's transaction was rolled back, so it is pending again, but its attempt stays
      // counted: a run that throws on each flight is refused once it reaches the limit.
      conn.reset();
      attemptConn.reset();
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  }
  return 0;
}
