// The compressed form a recording travels and is stored in: zlib over its JSON text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace skyverify {

std::string compressRecording(const std::string& json);
/// The text of a compressed recording, or nothing when it is not zlib data or would be larger
/// than `maxBytes` (it stops inflating there: a small bomb costs no memory).
std::optional<std::string> inflateRecording(const std::string& compressed, size_t maxBytes);

}  // namespace skyverify
