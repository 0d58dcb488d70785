// The glyph atlas the browser build packs instead of the font: every character the game may draw
// from its content, made by the desktop (`skyfold --export-web`) from the font the desktop draws
// with.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace sky::gfx {

/// Every character the content folder can put on the screen: each character of every string
/// (keys too) of its JSON files, mapped to the first file it appears in, plus what the game's code
/// writes into texts itself (printable ASCII, the board's stars), mapped to "". A file that is not
/// JSON is named in `problems`.
std::map<uint32_t, std::string> contentCharacters(const std::string& contentDir,
                                                  std::vector<std::string>& problems);

/// Writes `stem`.json and `stem`.png, the prebuilt glyph atlas of contentCharacters drawn from
/// FontAtlas::defaultFont(). Fails, leaving no atlas there and naming each character with its file,
/// when the font lacks any of them or a content file cannot be read. Progress and problems go to
/// `log`.
bool exportGlyphAtlas(const std::string& contentDir, const std::string& stem, std::ostream& log);

}  // namespace sky::gfx
