// Input recordings: the pointer and keys of every tick, with what is needed to replay them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/input.h"

namespace sky {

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
  std::vector<InputFrame> frames;
  uint64_t finalHash = 0;

  /// One-line-per-field JSON text.
  std::string toJson() const;
  /// Parses text written by toJson; false with `error` set when it is not a recording.
  static bool fromJson(const std::string& text, Recording& out, std::string& error);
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
