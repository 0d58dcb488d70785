// Fuzz target: the recording reader. Whatever the text, reading must not crash or claim more
// frames than a recording holds, and a recording it accepts must survive its own text unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  sky::Recording r;
  std::string error;
  if (!sky::Recording::fromJson(text, r, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (r.frames.size() > sky::kMaxRecordedFrames) std::abort();
  sky::Recording again;
  if (!sky::Recording::fromJson(r.toJson(), again, error)) std::abort();
  if (again.frames != r.frames || again.seed != r.seed || again.finalHash != r.finalHash ||
      again.hard != r.hard || again.profile != r.profile)
    std::abort();
  return 0;
}
