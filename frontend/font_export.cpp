/*
 * Gathers the characters that the JSON content can show and has a `FontAtlas` write them out as a
 * prebuilt atlas. `contentCharacters` reads the files in sorted order into a map from code point
 * to the first file using it. `exportGlyphAtlas` stops on any reading problem, since the set would
 * be incomplete, and goes back to the map to say where a character the font lacks is used.
 */
#include "frontend/font_export.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "frontend/font_atlas.h"

namespace sky::gfx {

namespace {

namespace fs = std::filesystem;

// Characters the game's code puts into texts besides the content's: numbers, scores and dates in
// ASCII (added apart), the achievement board's open star.
constexpr const char* kCodeCharacters = "☆";

// `emplace` keeps an existing entry, so the first file to use a character stays its recorded
// source.
void addText(const std::string& s, const std::string& file, std::map<uint32_t, std::string>& out) {
  for (size_t i = 0; i < s.size();) out.emplace(nextCodepoint(s, i), file);
}

// Walks the value recursively; numbers, booleans and nulls add nothing.
void collect(const nlohmann::json& j, const std::string& file,
             std::map<uint32_t, std::string>& out) {
  if (j.is_string()) {
    addText(j.get_ref<const std::string&>(), file, out);
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      addText(it.key(), file, out);
      collect(*it, file, out);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) collect(v, file, out);
  }
}

std::string describe(uint32_t cp) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", cp);
  std::string s = hex;
  // Control characters are shown by number alone, as a raw newline would split the log line.
  if (cp >= 0x20) {
    // The character itself, as UTF-8.
    s += " \"";
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else if (cp < 0x800) {
      // U+00E9 becomes C3 A9: the upper bits 3 go into the lead byte, the lower six (0x29) into
      // the continuation byte.
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    s += '"';
  }
  return s;
}

}  // namespace

std::map<uint32_t, std::string> contentCharacters(const std::string& contentDir,
                                                  std::vector<std::string>& problems) {
  std::map<uint32_t, std::string> out;
  // Entered before any file is read, so these keep the empty source even when content uses them
  // too.
  for (uint32_t c = 0x20; c < 0x7F; ++c) out.emplace(c, "");
  addText(kCodeCharacters, "", out);
  std::vector<fs::path> files;
  std::error_code ec;
  // The `error_code` forms report failures without throwing, and an error while advancing ends the
  // loop.
  for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  if (ec) problems.push_back("cannot read the content folder " + contentDir + ": " + ec.message());
  // In name order, so the file named for a character does not depend on the directory's order.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::ifstream in(f);
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions off, bad JSON comes back as a discarded value, tested below.
    const nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (!in || j.is_discarded()) {
      problems.push_back(f.string() + " is not JSON: its characters are unknown");
      // Going on lets one run report all the unreadable files.
      continue;
    }
    // Relative, with forward slashes, so the log reads the same on different systems.
    collect(j, f.lexically_relative(contentDir).generic_string(), out);
  }
  return out;
}

bool exportGlyphAtlas(const std::string& contentDir, const std::string& stem, std::ostream& log) {
  // An atlas of an earlier export must not be packed in place of one this export could not make.
  std::error_code ec;
  fs::remove(stem + ".json", ec);
  fs::remove(stem + ".png", ec);
  std::vector<std::string> problems;
  const std::map<uint32_t, std::string> chars = contentCharacters(contentDir, problems);
  for (const std::string& p : problems) log << "export-web: glyphs: " << p << "\n";
  if (!problems.empty()) return false;
  FontAtlas font;
  std::string error;
  const FontFile file = FontAtlas::defaultFont();
  if (!font.load(file.path, file.face, &error)) {
    log << "export-web: glyphs: " << error << "\n";
    return false;
  }
  std::vector<uint32_t> cps;
  for (const auto& [cp, where] : chars) cps.push_back(cp);
  std::vector<uint32_t> missing;
  if (!font.writePrebuilt(cps, stem, &missing, &error)) {
    log << "export-web: glyphs: " << error << "\n";
    // Empty when the failure was something other than lacking glyphs, such as an unwritable file.
    for (uint32_t cp : missing) {
      // `at` finds an entry because `missing` is drawn from the code points passed in, which are
      // this map's keys.
      const std::string& where = chars.at(cp);
      log << "export-web: glyphs:   " << describe(cp) << " in "
          << (where.empty() ? "the game's own texts" : where) << "\n";
    }
    return false;
  }
  log << "export-web: glyphs of " << cps.size() << " characters from " << file.path << " face "
      << file.face << "\n";
  return true;
}

}  // namespace sky::gfx
