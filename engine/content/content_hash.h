// A fingerprint of a content folder: which version of the game's data a run was flown with.
// The game sends it with a stage result and the server compares it with its own copy's.
#pragma once

#include <string>

namespace sky::content {

/// 16 hex digits over every regular file below `folder` (its path relative to the folder, its
/// size and its bytes, in the order of the sorted paths); "" when the folder cannot be read.
std::string contentHash(const std::string& folder);

}  // namespace sky::content
