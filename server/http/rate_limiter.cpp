/*
 * Keeps a token bucket per key and refills it on demand from the time since its last request, so
 * no timer is needed. One mutex covers the table and the sweep time.
 */
#include "server/http/rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace skyserver {

bool RateLimiter::allow(const std::string& key) {
  if (!limit_.on()) return true;
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  // Full buckets carry no information: drop them now and then so the table stays small.
  if (now - lastSweep_ > std::chrono::seconds(60)) {
    lastSweep_ = now;
    std::erase_if(buckets_, [&](const auto& kv) {
      const double secs = std::chrono::duration<double>(now - kv.second.last).count();
      return kv.second.tokens + secs * limit_.perSecond >= limit_.burst;
    });
  }
  auto [it, fresh] = buckets_.try_emplace(key);
  Bucket& b = it->second;
  if (fresh) {
    b.tokens = limit_.burst;
  } else {
    const double secs = std::chrono::duration<double>(now - b.last).count();
    // At 50 a second with a burst of 200, an empty bucket is full after 4 seconds and then gains
    // no more.
    b.tokens = std::min(limit_.burst, b.tokens + secs * limit_.perSecond);
  }
  b.last = now;
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

int RateLimiter::retryAfter() const {
  // At 0.2 a second one token takes 5 seconds; the floor of 0.001 keeps the division finite.
  return std::max(1, static_cast<int>(std::ceil(1.0 / std::max(limit_.perSecond, 1e-3))));
}

}  // namespace skyserver
