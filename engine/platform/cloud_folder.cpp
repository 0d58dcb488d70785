/*
 * Keeps each saved game as a checked file in a folder that other programs may also change. encode
 * puts a one-line header before the bytes, and decode accepts a file only when name, length and
 * checksum all agree with that header. write moves a good current copy to the previous one before
 * replacing it, and read falls back to the newest copy that decodes. Methods that change the
 * folder first ask refusal, then check the name or the folder; the object itself holds no cached
 * file state, so each call looks at the disk afresh.
 */
#include "engine/platform/cloud_folder.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/platform.h"

namespace sky {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMagic = "SKYFOLD-SAVED-GAME";
constexpr int kFormatVersion = 1;
constexpr std::string_view kCurrent = ".sgame";
constexpr std::string_view kPrevious = ".sgame.prev";

// Splits the header line into its space-separated words.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t at = 0;
  while (at < line.size()) {
    // Two spaces in a row give an empty word, so a header with a doubled space fails the count of
    // six in decode.
    size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    out.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

template <class T>
bool parseNumber(std::string_view s, T& out, int base = 10) {
  if (s.empty()) return false;
  // The number must fill the whole word: for "12x" from_chars stops at the x, and the word is
  // refused.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
  return ec == std::errc() && p == s.data() + s.size();
}

// A file of the folder that may be a copy of `name`: the current and previous copies and the
// sync tools' conflict copies, never a temporary or a file kept aside.
bool copyOf(std::string_view file, std::string_view name) {
  if (file.size() <= name.size() || file.substr(0, name.size()) != name) return false;
  // The character after the name tells "slot.sgame" and "slot (conflicted copy).sgame" from
  // "slot2.sgame", which belongs to another game.
  const char next = file[name.size()];
  if (next != '.' && next != ' ') return false;
  if (file.find(".corrupt-") != std::string_view::npos) return false;
  if (file.ends_with(".tmp")) return false;
  return true;
}

}  // namespace

uint32_t CloudFolder::checksum(const Bytes& bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      // Eight shift steps per table entry, one for each bit, let the loop below handle a whole
      // byte with one lookup.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Both pointers are kept as given and not owned, so the log and the guard must outlive this
// object.
CloudFolder::CloudFolder(std::string folder, Log* log, const Storage* guard)
    : folder_(std::move(folder)), log_(log), guard_(guard) {}

std::string CloudFolder::refusal() const {
  // Asked again at each change, since the guard's answer may differ from one call to the next;
  // without a guard nothing is refused.
  return guard_ ? guard_->changesRefused() : std::string();
}

// The allowed letters hold no space, dot or slash: a space would split the header's name word, and
// a dot or slash would upset the file names built from it.
bool CloudFolder::validName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '-'))
      return false;
  return true;
}

// For the name "slot", the nine bytes "123456789" and nowMs 1000, the header is
// "SKYFOLD-SAVED-GAME 1 slot 9 cbf43926 1000". The body follows the newline unchanged, so it may
// hold newlines of its own.
std::string CloudFolder::encode(std::string_view name, const Bytes& bytes, int64_t nowMs) {
  char crc[16];
  std::snprintf(crc, sizeof crc, "%08x", CloudFolder::checksum(bytes));
  std::string out;
  out.reserve(bytes.size() + 96);
  out += kMagic;
  out += ' ' + std::to_string(kFormatVersion) + ' ';
  out += name;
  out += ' ' + std::to_string(bytes.size()) + ' ' + crc + ' ' + std::to_string(nowMs) + '\n';
  out.append(bytes.begin(), bytes.end());
  return out;
}

std::optional<CloudFolder::Decoded> CloudFolder::decode(std::string_view text,
                                                        std::string_view name, std::string* why) {
  auto fail = [&](const char* reason) -> std::optional<Decoded> {
    if (why) *why = reason;
    return std::nullopt;
  };
  const size_t eol = text.find('\n');
  // Only the first newline ends the header, and it must come within the first 257 characters, so
  // foreign data without an early line end is turned away before it is split into words.
  if (eol == std::string_view::npos || eol > 256) return fail("not a saved game of this game");
  const std::vector<std::string_view> w = words(text.substr(0, eol));
  if (w.size() != 6 || w[0] != kMagic) return fail("not a saved game of this game");
  int version = 0;
  if (!parseNumber(w[1], version) || version != kFormatVersion)
    return fail("a saved game of another format version");
  // The name stands inside the file too, so a saved game copied or renamed over another one is not
  // taken for it.
  if (w[2] != name) return fail("the saved game of another name");
  size_t size = 0;
  uint32_t crc = 0;
  Decoded d;
  // The checksum must have exactly the eight digits that encode writes, leading zeros included.
  if (!parseNumber(w[3], size) || !parseNumber(w[4], crc, 16) || w[4].size() != 8 ||
      !parseNumber(w[5], d.writtenMs))
    return fail("a damaged header");
  const std::string_view body = text.substr(eol + 1);
  // The cheap length check comes before the body is copied and summed, and tells a torn file from
  // a damaged one.
  if (body.size() != size) return fail("torn (its length differs from its header)");
  d.bytes.assign(body.begin(), body.end());
  if (checksum(d.bytes) != crc) return fail("damaged (its checksum differs from its header)");
  return d;
}

std::string CloudFolder::path(std::string_view file) const {
  return (fs::path(folder_) / std::string(file)).string();
}

void CloudFolder::note(const std::string& line) const {
  if (log_) log_->write(line);
}

std::optional<std::string> CloudFolder::readFile(const std::string& file, std::string* why) const {
  std::error_code ec;
  const fs::path p = path(file);
  if (!fs::is_regular_file(p, ec)) {
    if (why) *why = "not a regular file";
    return std::nullopt;
  }
  const auto size = fs::file_size(p, ec);
  // The extra 256 bytes leave room for the header in front of a saved game of the largest size.
  if (ec || size > kMaxSavedGameBytes + 256) {
    if (why) *why = "larger than a saved game may be";
    return std::nullopt;
  }
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  if (!in || in.bad()) {
    if (why) *why = "cannot be read";
    return std::nullopt;
  }
  return ss.str();
}

std::optional<Bytes> CloudFolder::read(std::string_view name) const {
  if (!validName(name) || !badFolderName(folder_).empty()) return std::nullopt;
  const std::string current = std::string(name) + std::string(kCurrent);
  std::error_code ec;
  if (!fs::is_directory(folder_, ec)) return std::nullopt;

  // Keeps the reason the current copy failed, so that it can be logged once the search below has
  // settled what is read instead.
  std::string why;
  bool currentExists = fs::exists(path(current), ec);
  if (currentExists)
    if (auto text = readFile(current, &why))
      if (auto d = decode(*text, name, &why)) return std::move(d->bytes);

  // The current copy is missing or bad: the newest good one of the others.
  std::optional<Decoded> best;
  std::string bestFile;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const std::string file = entry.path().filename().string();
    if (file == current || !copyOf(file, name)) continue;
    std::string whyNot;
    auto text = readFile(file, &whyNot);
    auto d = text ? decode(*text, name, &whyNot) : std::nullopt;
    if (!d) {
      note("cloud: \"" + file + "\" is not used: " + whyNot);
      continue;
    }
    // The time in the header decides, not the file's own time, which a sync tool may change. On a
    // tie the copy met first stays.
    if (!best || d->writtenMs > best->writtenMs) {
      best = std::move(d);
      bestFile = file;
    }
  }
  if (currentExists)
    note("cloud: \"" + current + "\" is not used: " + why +
         (best ? "; reading \"" + bestFile + "\" instead" : "; no good copy is left"));
  if (!best) return std::nullopt;
  return std::move(best->bytes);
}

bool CloudFolder::write(std::string_view name, const Bytes& bytes, int64_t nowMs,
                        std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // All refusals come before the first change to the disk, so a refused write does not even create
  // the folder.
  if (std::string refused = refusal(); !refused.empty()) return fail(refused);
  if (!validName(name)) return fail("invalid saved-game name");
  if (std::string bad = badFolderName(folder_); !bad.empty()) return fail(bad);
  if (bytes.size() > kMaxSavedGameBytes) return fail("larger than a saved game may be");
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // The folder itself is tested, not the result of creating it, so one that was already there is
  // fine.
  if (!fs::is_directory(folder_, ec)) return fail("cannot create the folder " + folder_);
  Storage storage;
  storage.setFolder(folder_);
  const std::string current = std::string(name) + std::string(kCurrent);
  const std::string previous = std::string(name) + std::string(kPrevious);

  if (fs::exists(path(current), ec)) {
    std::string why;
    auto text = readFile(current, &why);
    // Only a copy that decodes may become the previous one; a torn current file would otherwise
    // push out the last good copy.
    if (text && decode(*text, name, &why)) {
      std::string err;
      // If the previous copy cannot be stored, the write ends here, with the current file still in
      // place.
      if (!storage.write(previous, *text, &err)) return fail(err);
    } else {
      // Never overwrite a file that could not be read: keep it beside.
      const std::string aside = storage.keepAside(current);
      if (aside.empty()) return fail("cannot keep the unusable " + current);
      note("cloud: \"" + current + "\" was " + why + "; kept aside as \"" + aside + "\"");
    }
  }
  std::string err;
  if (!storage.write(current, encode(name, bytes, nowMs), &err)) return fail(err);
  return true;
}

// Conflict copies of sync tools stay, so a later read may still find the game in one of them.
bool CloudFolder::remove(std::string_view name) const {
  if (!refusal().empty() || !validName(name) || !badFolderName(folder_).empty()) return false;
  std::error_code ec;
  for (std::string_view ext : {kCurrent, kPrevious})
    fs::remove(path(std::string(name) + std::string(ext)), ec);
  // Success is judged by what is left, so removing a game that has no files also gives true.
  return !fs::exists(path(std::string(name) + std::string(kCurrent)), ec) &&
         !fs::exists(path(std::string(name) + std::string(kPrevious)), ec);
}

int CloudFolder::removeStaleTemporaries(int64_t minAgeSeconds) const {
  if (!refusal().empty() || !badFolderName(folder_).empty()) return 0;
  // The temporary names of Storage::write: the target, ".tmp-" and six characters of mkostemp.
  constexpr std::string_view kTemp = ".tmp-";
  constexpr size_t kTempSuffix = 6;
  // For "slot.sgame.tmp-a1b2c3" the last 11 characters are cut off, leaving the target
  // "slot.sgame" and then the name "slot". Both the ending and the name must fit before a file may
  // be deleted.
  auto isOurTemporary = [&](std::string_view file) {
    if (file.size() <= kTemp.size() + kTempSuffix) return false;
    const std::string_view target = file.substr(0, file.size() - kTempSuffix - kTemp.size());
    if (file.substr(target.size(), kTemp.size()) != kTemp) return false;
    for (std::string_view ext : {kPrevious, kCurrent})
      if (target.ends_with(ext)) return validName(target.substr(0, target.size() - ext.size()));
    return false;
  };
  // Taken from the file system's own clock, so that it can be subtracted from last_write_time.
  const auto now = fs::file_time_type::clock::now();
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    std::error_code fileEc;
    if (!isOurTemporary(file) || !it->is_regular_file(fileEc)) continue;
    const auto written = fs::last_write_time(it->path(), fileEc);
    // A file whose time cannot be read, or lies in the future and so gives a negative age, is kept
    // when minAgeSeconds is zero or more.
    if (fileEc || now - written < std::chrono::seconds(minAgeSeconds)) continue;
    // A file that something else removed in the meantime gives false and is not counted.
    if (fs::remove(it->path(), fileEc)) ++removed;
  }
  if (removed > 0)
    note("cloud: removed " + std::to_string(removed) + " temporary file" +
         (removed == 1 ? "" : "s") + " that interrupted saves left in " + folder_);
  return removed;
}

}  // namespace sky
