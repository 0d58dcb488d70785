// Limits of content files. A file past one of them is reported as an error naming the limit;
// none comes near what the game's own content uses (the deepest file nests 17 levels, the largest
// scene builds about 5,000 objects).
#pragma once

#include <cstddef>

namespace sky::content {

/// Largest content file that is read.
inline constexpr size_t kMaxFileBytes = 16u << 20;
/// Deepest nesting of JSON arrays and objects in a file.
inline constexpr int kMaxJsonDepth = 128;
/// Deepest nesting of parentheses and operators in one ${...} expression.
inline constexpr int kMaxExpressionDepth = 64;
/// Longest text an expression may build.
inline constexpr size_t kMaxExpressionText = 1u << 20;
/// Most objects the repeats of one scene or template file may expand to.
inline constexpr size_t kMaxExpandedObjects = 100000;
/// Most objects one scene or template builds, template copies counted in full.
inline constexpr size_t kMaxPlanObjects = 100000;
/// Deepest object hierarchy of one scene or template, template copies included.
inline constexpr int kMaxObjectDepth = 64;

}  // namespace sky::content
