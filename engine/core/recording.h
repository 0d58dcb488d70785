// Input recordings: the pointer and keys of every tick, with what is needed to replay them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/input.h"

namespace sky {

/// Most frames a recording may hold: ten hours of ticks (the simulator stops a run after one).
inline constexpr size_t kMaxRecordedFrames = 90u * 60 * 60 * 10;
/// Largest recording file that is read.
inline constexpr size_t kMaxRecordingBytes = 64u << 20;

/// One tick of recorded input.
struct InputFrame {
  PointerSample pointer;
  uint8_t keys = 0;  // bit k: Key k held
  bool operator==(const InputFrame&) const = default;
};

/// A run's input, tick by tick, with its start conditions and the state hash it reached.
struct Recording {
  std::string scene;
  bool hard = false;
  uint64_t seed = 1;
  /// The profile the run started from (its save-file text); "" in recordings of older builds.
  std::string profile;
  /// How the pointer was mapped (the pause side, the steering); absent in older recordings,
  /// which were all made with the defaults.
  HandSettings hands;
  /// The game offered its replay viewer while this run was flown (its result panels show WATCH,
  /// so the replay must too); absent in older recordings and where there is no viewer.
  bool watchable = false;
  std::vector<InputFrame> frames;
  uint64_t finalHash = 0;

  /// One-line JSON text.
  std::string toJson() const;
  /// Parses text written by toJson; false with `error` set when it is not a whole recording (a
  /// truncated file says so), or when it claims more than kMaxRecordedFrames frames.
  static bool fromJson(const std::string& text, Recording& out, std::string& error);
  /// Reads a recording file (a regular file of at most kMaxRecordingBytes); false with `error`.
  static bool readFile(const std::string& path, Recording& out, std::string& error);
};

/// Feeds a recording's frames into an Input, one per tick.
class InputPlayer {
 public:
  explicit InputPlayer(const Recording& r) : rec_(r) {}
  /// Sets the device state for the next tick; false once the recording is used up.
  bool feed(Input& in);
  size_t position() const { return pos_; }

 private:
  const Recording& rec_;
  size_t pos_ = 0;
};

}  // namespace sky
