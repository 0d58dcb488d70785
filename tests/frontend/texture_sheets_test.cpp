// The generated animation sheets: every tile repeats without a seam, so ground sheets laid end
// to end (one quad after another down a stage) show no border between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "frontend/texture_sheets.h"

namespace {

TEST(TextureSheets, EveryTileRepeatsWithoutASeam) {
  for (const char* name : {"sheet_grass", "sheet_sea", "sheet_lava", "sheet_dust", "sheet_snow",
                           "sheet_lights", "sheet_stars", "sheet_cloud"}) {
    SCOPED_TRACE(name);
    int columns = 0, rows = 0, w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(sky::gfx::sheetLayout(name, columns, rows));
    ASSERT_TRUE(sky::gfx::buildSheetTexture(name, w, h, rgba));
    const int tw = w / columns, th = h / rows;
    // What a pixel shows over black: brightness times cover.
    const auto shown = [&](int x, int y) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      return static_cast<float>(p[0]) * static_cast<float>(p[3]) / 255.f;
    };
    for (int c = 0; c < columns; ++c)
      for (int r = 0; r < rows; ++r) {
        SCOPED_TRACE("tile " + std::to_string(c) + "," + std::to_string(r));
        const int x0 = c * tw, y0 = r * th;
        // The step across the tile's wrap (last row to first, last column to first) is no
        // larger than the steepest step between neighbours inside it.
        float inside = 0, acrossV = 0, acrossU = 0;
        for (int i = 0; i < tw; ++i) {
          for (int y = y0; y + 1 < y0 + th; ++y)
            inside = std::max(inside, std::abs(shown(x0 + i, y + 1) - shown(x0 + i, y)));
          acrossV = std::max(acrossV, std::abs(shown(x0 + i, y0) - shown(x0 + i, y0 + th - 1)));
        }
        for (int j = 0; j < th; ++j) {
          for (int x = x0; x + 1 < x0 + tw; ++x)
            inside = std::max(inside, std::abs(shown(x + 1, y0 + j) - shown(x, y0 + j)));
          acrossU = std::max(acrossU, std::abs(shown(x0, y0 + j) - shown(x0 + tw - 1, y0 + j)));
        }
        EXPECT_LE(acrossV, inside + 1.f);
        EXPECT_LE(acrossU, inside + 1.f);
      }
  }
}

}  // namespace
