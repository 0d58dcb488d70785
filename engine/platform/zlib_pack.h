// zlib data (RFC 1950) of a text, as the server's verifier inflates it: compressed with zlib
// where the build has it, else (the browser build, whose toolchain has no zlib offline) in
// "stored" deflate blocks, which any inflater reads and which cost no library.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sky {

/// `text` as zlib data.
std::string zlibPack(std::string_view text);
/// `text` in stored deflate blocks inside zlib's frame (what zlibPack makes without zlib).
std::string zlibStore(std::string_view text);
/// The text of zlib data (through zlib where the build has it, else engine/platform/inflate.h),
/// or nothing when it is damaged or would be larger than `maxBytes`.
std::optional<std::string> zlibUnpack(std::string_view data, size_t maxBytes);
/// The build compresses (false: stored blocks, as large as the text).
bool zlibPackCompresses();

}  // namespace sky
