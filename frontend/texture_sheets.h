// Texture sheets made in code: small animation sheets of tiles (sea, lava, lights, stars, snow,
// dust, cloud, grass and a beam) that the background pieces step through.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sky::gfx {

/// Columns and rows of a generated sheet; false for a name that is not a sheet.
bool sheetLayout(std::string_view name, int& columns, int& rows);

/// Builds the RGBA pixels (row 0 at the bottom) of a generated sheet; false for an unknown name.
/// Tiles run left to right, then row by row downward from the top row.
bool buildSheetTexture(std::string_view name, int& w, int& h, std::vector<uint8_t>& rgba);

}  // namespace sky::gfx
