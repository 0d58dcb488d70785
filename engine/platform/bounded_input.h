// Reading outside input within limits: regular files of a bounded size, JSON text of a bounded
// nesting depth. Save files, settings, recordings and content files all come through here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sky {

/// Why a file could not be read.
enum class ReadFailure {
  None,
  Missing,     // there is no such file
  Unreadable,  // it is there but cannot be read right now (an I/O error, no permission, ...)
  NotOurs      // it was looked at and is no file of ours: a FIFO, a device, a folder, too large
};

/// Reads the whole of a regular file of at most `maxBytes` bytes. A FIFO, a device or a folder is
/// refused without blocking, and so is a larger file; `error` (optional) then says why and
/// `failure` (optional) what kind of failure it was.
std::optional<std::string> readRegularFile(const std::string& path, size_t maxBytes,
                                           std::string* error = nullptr,
                                           ReadFailure* failure = nullptr);

/// Byte offset at which JSON text first nests arrays and objects more than `maxDepth` deep, or
/// std::string_view::npos when it never does. Strings are skipped; the text need not be valid.
size_t jsonTooDeepAt(std::string_view text, int maxDepth);

}  // namespace sky
