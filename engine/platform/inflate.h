// A small inflater of our own (RFC 1950 zlib frame over RFC 1951 deflate: stored, fixed and
// dynamic Huffman blocks), for builds without zlib (the browser build). It reads what zlib's
// compress and our own stored-block packer make.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sky {

/// The text packed in zlib data, or nothing when the data is damaged, its checksum is wrong, or
/// the text would be larger than `maxBytes` (inflating stops there).
std::optional<std::string> inflateZlibData(std::string_view data, size_t maxBytes);

}  // namespace sky
