// The server's settings: command-line options, with DATABASE_URL from the environment.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace skyserver {

/// A token bucket's size: `perSecond` requests on average, `burst` at once; 0 switches it off.
struct RateLimit {
  double perSecond = 0;
  double burst = 0;
  bool on() const { return perSecond > 0 && burst > 0; }
};

struct ServerOptions {
  /// Address to listen on: loopback unless told otherwise (put TLS in front when exposed).
  std::string listen = "127.0.0.1";
  /// Port (0: any free one, written to `portFile`).
  int port = 8080;
  /// Where the bound port is written once the server listens ("" for nowhere).
  std::string portFile;
  /// libpq connection string or URL.
  std::string databaseUrl;
  /// Folder of the numbered migrations.
  std::string migrations;
  /// Request threads, and database connections (one per thread).
  int threads = 8;
  /// Largest request body accepted (a saved game of 1 MiB in base64 and its JSON fit).
  size_t maxBodyBytes = 2u << 20;
  /// Per client address and per session token.
  RateLimit perAddress{50, 200};
  RateLimit perToken{20, 60};
  /// The address of a request is the last one of X-Forwarded-For (behind our own proxy).
  bool trustForwardedFor = false;
  /// The total-score board takes scores sent straight to it (a local test setup), not only the
  /// verifiers' totals.
  bool trustReportedScores = false;
  /// Origins allowed to call from a browser page ("*" for any); none: no CORS headers.
  std::vector<std::string> allowOrigins;
  /// Days a session token lives.
  int sessionDays = 30;
  /// One line per request on the log.
  bool accessLog = true;
  /// Fingerprint of the content the verifiers fly (--content DIR); a run of other content is
  /// answered "update the game". "": every run is taken (and waits for a verifier of its content).
  std::string contentHash;
  /// The total-score board built from verified runs, which takes no score reported directly
  /// while verification is on (--content).
  std::string totalBoard = "skyfold_total_score";
  /// Largest compressed recording a run may carry.
  size_t maxRecordingBytes = 1u << 20;
};

/// Reads the options; nothing (and `error`) when they are wrong, `help` set for --help.
std::optional<ServerOptions> parseOptions(int argc, char** argv, std::string& error, bool& help);
/// The usage text.
const char* usageText();

}  // namespace skyserver
