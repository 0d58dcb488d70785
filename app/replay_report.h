// What a replay says: whether it reached the recorded state and, when not, what differs.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/recording.h"

namespace sky::app {

/// Whether the starting profile a recording carries (if any) is one the game can read: a replay
/// of one it cannot read runs from a new profile and proves nothing.
bool recordedProfileReadable(const Recording& recorded);

/// The line that reports a replay that started from `startProfile` and reached `hash`: a match,
/// or a difference named as the starting profile or the game itself (content or code).
std::string replayVerdict(const Recording& recorded, const std::string& startProfile,
                          uint64_t hash);

}  // namespace sky::app
