/*
 * Runs the real server over a throwaway PostgreSQL cluster and gives the tests blocking helpers to
 * talk to it. A global test environment starts the cluster, then a server on it, and leaves the
 * database URL, the server and a skip reason in the one object services() returns. Tests can start
 * more servers on the same database, each with its own folder and flags. Shutdown runs the other
 * way round: the server goes before the cluster it uses.
 */
#include "tests/server/server_fixture.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

extern char** environ;

namespace srv {

namespace {

std::string source(const std::string& rel) {
  return std::string(SKY_SOURCE_DIR) + "/" + rel;
}

/// Runs a command line; its standard output and exit status.
std::pair<std::string, int> run(const std::string& command) {
  // Goes through the shell and collects standard output only. A status of -1 means that the
  // command could not be started or did not exit normally.
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return {"", -1};
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = pclose(p);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string makeFolder(const char* stem) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(stem) + "XXXXXX"));
  // mkdtemp writes the final name over the six X's, so it needs a string it may change.
  if (!mkdtemp(tmpl.data())) std::abort();
  return tmpl;
}

/// Starts the cluster and the server before the first test, stops both after the last.
class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    Services& s = services();
    cluster_ = makeFolder("skyfold-pg-");
    // On success the script's output is the database URL. Status 3 makes the tests skip; another
    // nonzero status counts as a failure.
    auto [out, status] = run(source("scripts/pg_cluster.sh") + " start " + cluster_ + " --fast");
    if (status == 3) {
      s.skipReason = "PostgreSQL is not installed (apt-get install postgresql)";
      return;
    }
    if (status != 0) {
      s.skipReason = "";
      ADD_FAILURE() << "the PostgreSQL cluster did not start";
      return;
    }
    while (!out.empty() && (out.back() == '\n')) out.pop_back();
    s.databaseUrl = out;
    s.server = std::make_unique<ServerProcess>(s.databaseUrl, std::vector<std::string>{});
    if (!s.server->port()) ADD_FAILURE() << "skyfold-server did not start: " << s.server->problem();
  }
  void TearDown() override {
    services().server.reset();
    if (!cluster_.empty()) run(source("scripts/pg_cluster.sh") + " stop " + cluster_ + " --remove");
  }

 private:
  std::string cluster_;
};

// Registered during static initialisation, before the tests run. gtest takes ownership of the
// object and deletes it.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

Services& services() {
  static Services s;
  return s;
}

std::string Services::sql(const std::string& query) const {
  std::string psql = "psql";
  for (const auto& d : std::filesystem::directory_iterator("/usr/lib/postgresql"))
    if (std::filesystem::exists(d.path() / "bin/psql")) psql = (d.path() / "bin/psql").string();
  // The query stands in double quotes on a shell command line, so it must hold no double quote,
  // dollar sign or backtick. The flags give bare rows, one to a line.
  auto [out, status] = run(psql + " '" + databaseUrl + "' -tAc \"" + query + "\"");
  EXPECT_EQ(status, 0) << query;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

ServerProcess::ServerProcess(const std::string& databaseUrl, std::vector<std::string> extra,
                             int port) {
  folder_ = makeFolder("skyfold-server-");
  const std::string portFile = folder_ + "/port";
  const std::string logFile = folder_ + "/server.log";
  std::vector<std::string> args = {SKY_SERVER_BIN,       "--database-url", databaseUrl, "--port",
                                   std::to_string(port), "--port-file",    portFile,    "--quiet"};
  args.insert(args.end(), extra.begin(), extra.end());
  // These pointers lead into the strings of `args`, which must not change until the process is
  // started.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The server's error output goes to a file, from which the reason for a failed start is read
  // below.
  posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  if (posix_spawn(&pid_, SKY_SERVER_BIN, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  if (pid_ < 0) {
    problem_ = "cannot run " SKY_SERVER_BIN;
    return;
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < end) {
    std::ifstream in(portFile);
    if (in >> port_ && port_ > 0) return;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The process has been reaped and its id may be given to another, so the destructor must not
      // signal it.
      pid_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  port_ = 0;
  std::ifstream log(logFile);
  // Reading up to a null character takes in the whole log, not just its first line.
  std::getline(log, problem_, '\0');
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    // Waits for the exit, so the folder is not removed under a running server.
    waitpid(pid_, &status, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

sky::HttpResponse call(const std::string& base, const std::string& method, const std::string& path,
                       const std::string& body, const std::string& token) {
  static std::unique_ptr<sky::HttpClient> http = sky::makeHttpClient(20);
  std::promise<sky::HttpResponse> answer;
  http->send({method, base + path, body, token},
             [&answer](sky::HttpResponse r) { answer.set_value(std::move(r)); });
  // Blocks until the callback has run, which also keeps `answer` alive for it.
  return answer.get_future().get();
}

Session signInDevice(const std::string& base, const std::string& name) {
  static int n = 0;
  char secret[65];
  // Two fields of 32 hex digits make 64 characters, plus the terminator. The count makes each call
  // a new device.
  std::snprintf(secret, sizeof secret, "%032x%032x", getpid(), ++n);
  const nlohmann::json body{{"device_secret", secret}, {"name", name}};
  sky::HttpResponse r = call(base, "POST", "/v1/sign-in", body.dump());
  EXPECT_EQ(r.status, 200) << r.body;
  nlohmann::json a = nlohmann::json::parse(r.body, nullptr, false);
  if (!a.is_object()) return {};
  return {a.value("token", ""), a.value("player_id", "")};
}

int unusedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose; the choice is read back before the socket is closed, after
  // which nothing listens there.
  addr.sin_port = 0;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

bool until(const std::function<bool()>& done, const std::function<void()>& step, double seconds) {
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(seconds));
  // The condition is tested before the first step, and the time only between steps, so a long step
  // can overrun the limit.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace srv
