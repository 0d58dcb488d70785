// How long the window's frames take, for measuring the desktop and browser builds alike.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sky::frontend {

/// Durations of the last few thousand frames: the ticks, the drawing and its GL calls, not the
/// swap (the wait for the display).
class FrameTimes {
 public:
  void add(double ms);
  /// Forgets the frames so far (measuring one part of play).
  void clear() {
    ms_.clear();
    next_ = 0;
    count_ = 0;
  }
  /// "frames N, mean M ms, median M ms, 95% M ms, max M ms" ("no frames" before the first).
  std::string summary() const;

 private:
  static constexpr size_t kKept = 4096;
  std::vector<double> ms_;
  size_t next_ = 0;
  size_t count_ = 0;
};

/// The window's frames, as the loop measures them (read by the desktop's SKY_FRAME_TIMES and the
/// browser page's probe).
FrameTimes& windowFrameTimes();

}  // namespace sky::frontend
