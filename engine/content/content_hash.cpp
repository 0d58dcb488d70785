/*
 * Lists the regular files below a folder, sorts them and mixes the path, bytes and size of each
 * into one 64-bit value, giving up with an empty string on a walk or open error.
 */
#include "engine/content/content_hash.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace sky::content {

namespace {
constexpr uint64_t kOffset = 1469598103934665603ull, kPrime = 1099511628211ull;

void mix(uint64_t& h, const char* data, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= kPrime;
  }
}
}  // namespace

std::string contentHash(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> files;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec))
      files.push_back(fs::relative(it->path(), folder, ec).generic_string());
  if (ec || files.empty()) return "";
  // Directory iteration order is unspecified, so sorting makes equal folders hash alike.
  std::sort(files.begin(), files.end());
  uint64_t h = kOffset;
  std::vector<char> buf(1 << 16);
  for (const std::string& rel : files) {
    // The extra byte is the terminating zero, which separates the path from the contents.
    mix(h, rel.c_str(), rel.size() + 1);
    std::ifstream in(fs::path(folder) / rel, std::ios::binary);
    if (!in) return "";
    uint64_t size = 0;
    while (in) {
      // The last read comes up short and ends the loop, yet its gcount bytes are still mixed in.
      in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
      const size_t n = static_cast<size_t>(in.gcount());
      mix(h, buf.data(), n);
      size += n;
    }
    mix(h, reinterpret_cast<const char*>(&size), sizeof size);
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016" PRIx64, h);
  return out;
}

}  // namespace sky::content
