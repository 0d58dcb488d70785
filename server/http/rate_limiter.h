// Token buckets per key (a client address, a session token's hash). Kept in this process only:
// losing them loses nothing, and copies of the server behind a proxy each count their own share.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/options.h"

namespace skyserver {

class RateLimiter {
 public:
  explicit RateLimiter(RateLimit limit) : limit_(limit) {}
  /// Takes one request from `key`'s bucket; false when it is empty (answer 429).
  bool allow(const std::string& key);
  /// Seconds until `key` may send again (for Retry-After), at least 1.
  int retryAfter() const;

 private:
  struct Bucket {
    double tokens = 0;
    std::chrono::steady_clock::time_point last;
  };
  RateLimit limit_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::chrono::steady_clock::time_point lastSweep_{};
};

}  // namespace skyserver
