/*
 * Keeps the latest frame times in a ring and sums them up as one line of text; the frame count
 * runs on past the ring's size, while the other figures cover just the kept frames.
 */
#include "frontend/frame_times.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace sky::frontend {

void FrameTimes::add(double ms) {
  if (ms_.size() < kKept)
    ms_.push_back(ms);
  else
    ms_[next_] = ms;
  // Moves on while the ring fills too, so it is back at 0, the oldest entry, when overwriting
  // starts.
  next_ = (next_ + 1) % kKept;
  ++count_;
}

std::string FrameTimes::summary() const {
  if (ms_.empty()) return "no frames";
  std::vector<double> s = ms_;
  std::sort(s.begin(), s.end());
  const double mean = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
  char buf[160];
  std::snprintf(buf, sizeof buf,
                "frames %zu, mean %.2f ms, median %.2f ms, 95%% %.2f ms, max %.2f ms", count_, mean,
                s[s.size() / 2], s[s.size() * 95 / 100], s.back());
  return buf;
}

FrameTimes& windowFrameTimes() {
  static FrameTimes times;
  return times;
}

}  // namespace sky::frontend
