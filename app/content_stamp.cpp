/*
 * Reduces a content folder to one hash and keeps it in a one-line stamp file that can later be
 * compared with the folder. Writing and matching both go through contentHash, so any change to how
 * it walks or mixes the files makes existing stamps stale. An empty hash means the folder could
 * not be read, and it neither makes nor matches a stamp.
 */
#include "app/content_stamp.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/platform/bounded_input.h"

namespace sky::app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kStampWord = "skyfold-content-checked";
// A content file is at most a few hundred kilobytes; a stamp file is one line.
constexpr size_t kMaxContentFile = size_t{64} << 20;
// A stamp takes 41 bytes: a 23-letter word, a space, 16 digits and a line break.
constexpr size_t kMaxStampFile = 256;

// 64-bit FNV-1a.
struct Fnv {
  uint64_t h = 0xcbf29ce484222325ull;
  void add(const char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      // Without the cast, a byte such as 0x80 could be sign-extended and change the upper bits
      // too.
      h ^= static_cast<unsigned char>(p[i]);
      h *= 0x100000001b3ull;
    }
  }
  void add(const std::string& s) {
    add(s.data(), s.size());
    // The length ends each part, so that "ab"+"c" and "a"+"bc" differ.
    const uint64_t n = s.size();
    // A fixed 64-bit length gives 32-bit and 64-bit builds the same hash, provided their byte
    // order is the same.
    add(reinterpret_cast<const char*>(&n), sizeof n);
  }
};

}  // namespace

std::string contentHash(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return {};
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  if (ec) return {};
  // Directory order is unspecified; sorting makes equal folders hash alike.
  std::sort(files.begin(), files.end());
  Fnv fnv;
  for (const fs::path& p : files) {
    std::optional<std::string> bytes = readRegularFile(p.string(), kMaxContentFile, nullptr);
    if (!bytes) return {};
    fnv.add(fs::relative(p, dir).generic_string());
    fnv.add(*bytes);
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv.h));
  return hex;
}

bool writeContentStamp(const std::string& file, const std::string& dir, std::ostream& log) {
  // Hashing comes before the file is opened, so an unreadable folder leaves an earlier stamp
  // untouched.
  const std::string hash = contentHash(dir);
  if (hash.empty()) {
    log << "content stamp: cannot read " << dir << "\n";
    return false;
  }
  std::ofstream out(file, std::ios::trunc);
  out << kStampWord << ' ' << hash << '\n';
  if (!out.flush()) {
    log << "content stamp: cannot write " << file << "\n";
    return false;
  }
  return true;
}

bool contentStampMatches(const std::string& file, const std::string& dir, std::string& why) {
  std::string readWhy;
  std::optional<std::string> text = readRegularFile(file, kMaxStampFile, &readWhy);
  if (!text) {
    why = "no stamp (" + readWhy + ")";
    return false;
  }
  const std::string word = std::string(kStampWord) + ' ';
  if (text->rfind(word, 0) != 0) {
    why = "not a content stamp";
    return false;
  }
  std::string stamped = text->substr(word.size());
  while (!stamped.empty() && (stamped.back() == '\n' || stamped.back() == '\r')) stamped.pop_back();
  const std::string now = contentHash(dir);
  // The empty test matters: a stamp with no digits would otherwise equal the hash of an unreadable
  // folder.
  if (now.empty() || stamped != now) {
    why = "the content differs from the checked content";
    return false;
  }
  return true;
}

}  // namespace sky::app
