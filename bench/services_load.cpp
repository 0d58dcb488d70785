// Load on the game-services server: simulated players report scores and read board pages over
// loopback HTTP, against a board of 1,000 and of 1,000,000 stored scores. Starts its own
// PostgreSQL cluster (scripts/pg_cluster.sh, durable settings) and one server process, and
// stops both. Bounded in requests and in time; it sends traffic to 127.0.0.1 only.
//
//   build/bench/bench_services_load [--seconds S] [--connections C] [--sizes 1000,1000000]
//
// Prints requests per second of the one server process and the p50 and p99 latency per phase.
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

// Sets up a database cluster and a server, signs in the simulated players, then takes each board
// size in turn: refill the board, run three request phases, print their rows. The phases share one
// load loop, which takes the request as a callable and gets back an empty string for success or a
// text naming the failure. Later phases read the board that the score reports before them have
// changed. Teardown goes in the reverse order of the setup: server, cluster, folder.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPlayers = 200;                    // signed-in simulated players
constexpr size_t kMaxRequestsPerPhase = 200000;  // a bound besides the time

// Captures standard output only and drops trailing newlines, so a printed URL can go straight into
// another command. The status is the exit code, or -1 if the pipe could not be opened or the shell
// did not exit normally.
std::string run(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  char buf[4096];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  const int s = p ? pclose(p) : -1;
  if (status) *status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::string psql() {
  // Takes the first installation that has a psql, in whatever order the directory lists them;
  // without one, the name is left to the PATH.
  for (const auto& d : std::filesystem::directory_iterator("/usr/lib/postgresql"))
    if (std::filesystem::exists(d.path() / "bin/psql")) return (d.path() / "bin/psql").string();
  return "psql";
}

struct Phase {
  const char* name;
  double rps = 0, p50 = 0, p99 = 0;
  size_t requests = 0, failures = 0;
  /// What the failures were ("status 503", "Read"), and how many of each.
  std::map<std::string, size_t> why;
};

/// "" for an answer of 200, else what went wrong.
std::string failureOf(const httplib::Result& res) {
  if (!res) return httplib::to_string(res.error());
  // The text is the key under which failures are counted, so answers with the same status but
  // different bodies get separate counts.
  return res->status == 200 ? "" : "status " + std::to_string(res->status) + " " + res->body;
}

/// Runs `connections` threads doing `request(client, thread, i)` for `seconds`.
template <class F>
Phase load(const char* name, int port, int connections, double seconds, F request) {
  std::atomic<bool> stop = false;
  std::atomic<size_t> total = 0;
  // One slot per thread, sized before any thread starts: each thread appends only to its own slot,
  // so no lock is needed, and the slots are read only after the joins.
  std::vector<std::vector<double>> latencies(connections);
  std::vector<std::map<std::string, size_t>> failures(connections);
  std::vector<std::thread> threads;
  const auto start = Clock::now();
  for (int t = 0; t < connections; ++t)
    threads.emplace_back([&, t] {
      httplib::Client c("127.0.0.1", port);
      c.set_keep_alive(true);
      c.set_tcp_nodelay(true);
      // Seeded with the thread's number, so a thread draws the same random sequence in each phase
      // and each run.
      std::mt19937 random(t);
      // The increment claims a request before it is sent, which keeps all threads together within
      // the bound. Threads that are refused a claim still raise the counter, so it can end above
      // the number of requests made.
      for (size_t i = 0; !stop && total++ < kMaxRequestsPerPhase; ++i) {
        const auto t0 = Clock::now();
        const std::string failure = request(c, t, i, random);
        // Failed requests are timed too and count in the rate and the percentiles.
        latencies[t].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (!failure.empty()) ++failures[t][failure];
      }
    });
  while (Clock::now() - start < std::chrono::duration<double>(seconds) &&
         total < kMaxRequestsPerPhase)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  stop = true;
  for (auto& th : threads) th.join();
  // Taken after the joins, because requests in flight when the flag was set are also in the
  // latencies; the rate then divides all requests by the time they all took.
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> all;
  Phase p;
  p.name = name;
  for (int t = 0; t < connections; ++t) {
    all.insert(all.end(), latencies[t].begin(), latencies[t].end());
    for (const auto& [what, count] : failures[t]) {
      p.failures += count;
      p.why[what] += count;
    }
  }
  std::sort(all.begin(), all.end());
  p.requests = all.size();
  p.rps = all.size() / elapsed;
  if (!all.empty()) {
    p.p50 = all[all.size() / 2];
    // Index into the sorted latencies: with 200 samples p50 reads index 100 and p99 index 198; a
    // single sample serves as both.
    p.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  }
  return p;
}

/// Fills the board "bench" with `n` all-time bests of players of their own, and their buckets,
/// the way the server's reports would leave them.
void fill(const std::string& url, long n) {
  // Only missing filler accounts are added: after a fill of 1,000, one of 1,000,000 creates
  // numbers 1,001 onwards. Values come from a hash of the public id, so they repeat between fills
  // and lie in 0 to 50,331,645, about the range of the reported scores. Deleting first also
  // removes what the previous size's reports left. Bucket example: value 200 has e = 7, so (7 - 5)
  // * 64 + ((200 >> 1) & 63) = 128 + 36 = 164.
  const std::string sql =
      "BEGIN;"
      "DELETE FROM board_bests WHERE board = 'bench'; DELETE FROM board_buckets WHERE board = "
      "'bench';"
      "INSERT INTO accounts (public_id, name) SELECT 'filler-' || g, 'Filler ' || g FROM "
      "generate_series((SELECT count(*) FROM accounts WHERE public_id LIKE 'filler-%') + 1, " +
      std::to_string(n) +
      ") g;"
      "INSERT INTO board_bests (board, span, period, account_id, value, reported_at) SELECT "
      "'bench', 0, 0, id, (hashtext(public_id)::bigint & 16777215) * 3, now() - random() * "
      "interval '30 days' FROM accounts WHERE public_id LIKE 'filler-%' ORDER BY id LIMIT " +
      std::to_string(n) +
      ";"
      // The bucket of each value, as bucketOf computes it: exact below 64, else 64 per power of
      // two (e: the highest set bit, corrected where floating-point log lands on the wrong side).
      "WITH v AS (SELECT value, floor(log(2, greatest(value, 1)::numeric))::int AS e0 FROM "
      "board_bests WHERE board = 'bench'), w AS (SELECT value, CASE WHEN (1::bigint << e0) > "
      "value THEN e0 - 1 WHEN (1::bigint << (e0 + 1)) <= value THEN e0 + 1 ELSE e0 END AS e FROM "
      "v) INSERT INTO board_buckets (board, span, period, bucket, players) SELECT 'bench', 0, 0, "
      "b, count(*) FROM (SELECT CASE WHEN value < 64 THEN value::int ELSE (e - 5) * 64 + ((value "
      ">> (e - 6)) & 63)::int END AS b FROM w) x GROUP BY b;"
      "COMMIT; ANALYZE board_bests; ANALYZE board_buckets;";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before psql opens it.
  std::ofstream("/tmp/skyfold-bench-fill.sql") << sql;
  int status = 0;
  // Without ON_ERROR_STOP psql would carry on after a failed statement and still exit with 0,
  // hiding the failure from the status check.
  run(psql() + " '" + url + "' -q -v ON_ERROR_STOP=1 -f /tmp/skyfold-bench-fill.sql", &status);
  std::filesystem::remove("/tmp/skyfold-bench-fill.sql");
  if (status != 0) std::fprintf(stderr, "bench: filling the board failed\n");
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 5;
  int connections = 16;
  std::vector<long> sizes = {1000, 1000000};
  // Options are read as name and value pairs; unknown names and a last name without a value are
  // ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--seconds") seconds = std::min(60.0, std::atof(argv[i + 1]));
    if (a == "--connections") connections = std::clamp(std::atoi(argv[i + 1]), 1, 256);
    if (a == "--sizes") {
      sizes.clear();
      // Cuts off one number per pass: "1000,1000000" gives 1000 and leaves "1000000", which has no
      // comma, so the rest becomes empty and the loop ends.
      for (std::string s = argv[i + 1]; !s.empty();) {
        const size_t c = s.find(',');
        sizes.push_back(std::atol(s.substr(0, c).c_str()));
        s = c == std::string::npos ? "" : s.substr(c + 1);
      }
    }
  }
  char tmpl[] = "/tmp/skyfold-bench-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  // mkdtemp creates the folder with mode 0700, which another user could not enter.
  chmod(dir.c_str(), 0755);  // the cluster inside may belong to the user postgres
  const std::string cluster = dir + "/pg";
  const std::string script = std::string(SKY_SOURCE_DIR) + "/scripts/pg_cluster.sh";
  int status = 0;
  const std::string url = run(script + " start " + cluster, &status);
  if (status != 0) {
    std::fprintf(stderr, "bench: no PostgreSQL cluster (%d)\n", status);
    return 1;
  }
  const std::string portFile = dir + "/port";
  // Port 0 lets the system pick a free port, which is then read back from the port file. The
  // pointers built below point into these strings, so the vector must stay unchanged until the
  // spawn.
  std::vector<std::string> args = {
      SKY_SERVER_BIN, "--database-url", url,   "--port",       "0",  "--port-file", portFile,
      "--quiet",      "--address-rate", "0,0", "--token-rate", "0,0"};
  std::vector<char*> argv2;
  for (auto& a : args) argv2.push_back(a.data());
  argv2.push_back(nullptr);
  pid_t pid = -1;
  posix_spawn(&pid, SKY_SERVER_BIN, nullptr, nullptr, argv2.data(), environ);
  int port = 0;
  // Waits up to 300 * 50 ms = 15 s; a file that is absent or still empty leaves the port at 0 and
  // costs one more wait.
  for (int i = 0; i < 300 && !port; ++i) {
    std::ifstream in(portFile);
    if (!(in >> port)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!port) {
    std::fprintf(stderr, "bench: the server did not start\n");
    return 1;
  }

  // The simulated players sign in once.
  std::vector<std::string> tokens;
  {
    httplib::Client c("127.0.0.1", port);
    for (int p = 0; p < kPlayers; ++p) {
      char secret[65];
      // Two fields of 32 hex digits make 64 characters plus the terminator. The process id and the
      // player number make each secret of this run different.
      std::snprintf(secret, sizeof secret, "%032x%032x", getpid(), p);
      auto r =
          c.Post("/v1/sign-in", nlohmann::json{{"device_secret", secret}, {"name", "Bench"}}.dump(),
                 "application/json");
      if (r && r->status == 200) tokens.push_back(nlohmann::json::parse(r->body)["token"]);
    }
  }
  std::printf("one server process (8 request threads), %d connections, %.0f s per phase\n",
              connections, seconds);
  std::printf("%-12s %-22s %10s %10s %10s %9s\n", "scores", "phase", "requests/s", "p50 ms",
              "p99 ms", "failures");
  // Runs on across sizes and is shared by all threads; with the process id it keeps each report id
  // unique.
  std::atomic<long> reportSerial = 0;
  for (long n : sizes) {
    fill(url, n);
    auto bearer = [&](int t, size_t i) {
      // Each thread starts 31 players after the one before and moves on by one per request: with
      // 200 tokens, thread 7 starts at 217 % 200 = 17.
      return httplib::Headers{{"Authorization", "Bearer " + tokens[(t * 31 + i) % tokens.size()]}};
    };
    // Braced initialisers are evaluated left to right, so the phases run one after another in this
    // order.
    Phase phases[] = {
        load("report score", port, connections, seconds,
             [&](httplib::Client& c, int t, size_t i, std::mt19937& r) {
               const nlohmann::json body{{"score", r() % 50000000},
                                         {"report_id", "bench-" + std::to_string(getpid()) + "-" +
                                                           std::to_string(++reportSerial)}};
               auto res =
                   c.Post("/v1/boards/bench/scores", bearer(t, i), body.dump(), "application/json");
               return failureOf(res);
             }),
        load("top page (10)", port, connections, seconds,
             [&](httplib::Client& c, int t, size_t i, std::mt19937&) {
               auto res = c.Get("/v1/boards/bench/scores?span=all&start=top&rows=10", bearer(t, i));
               return failureOf(res);
             }),
        load("player page (10)", port, connections, seconds,
             [&](httplib::Client& c, int t, size_t i, std::mt19937&) {
               auto res =
                   c.Get("/v1/boards/bench/scores?span=all&start=player&rows=10", bearer(t, i));
               return failureOf(res);
             }),
    };
    for (const Phase& p : phases) {
      std::printf("%-12ld %-22s %10.0f %10.2f %10.2f %9zu\n", n, p.name, p.rps, p.p50, p.p99,
                  p.failures);
      for (const auto& [what, count] : p.why) std::printf("    %zu × %s\n", count, what.c_str());
    }
    // Shows this size's rows before the next fill starts, even when the output goes to a pipe.
    std::fflush(stdout);
  }
  kill(pid, SIGTERM);
  // The server has ended before its database is stopped, and the cluster is stopped before the
  // folder that holds it is deleted.
  waitpid(pid, &status, 0);
  run(script + " stop " + cluster + " --remove");
  std::filesystem::remove_all(dir);
  return 0;
}
