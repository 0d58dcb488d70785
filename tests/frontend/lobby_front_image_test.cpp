// The lobby's front as drawn: the hangar behind the crafts and the deck under the buttons fill
// the screen, so no band of it is one flat colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "frontend/frontend.h"
#include "frontend/mesh_kit.h"
#include "game/core/data_manager.h"
#include "game/run/stage_session.h"

namespace {

constexpr int kW = 292, kH = 600;  // half the reference screen

std::shared_ptr<sky::content::Library> content() {
  static auto lib = [] {
    auto l = sky::content::loadLibrary(std::string(SKY_SOURCE_DIR) + "/content");
    sky::gfx::registerModels(l->meshes());
    return l;
  }();
  return lib;
}

// Spread of brightness in a box of the reference screen (y up from the bottom): the distance
// between the 10th and the 90th percentile of the pixels' luma. A flat fill gives 0.
int lumaSpread(const std::vector<uint8_t>& px, float x0, float y0, float x1, float y1) {
  std::vector<int> luma;
  for (float y = y0; y < y1; y += 2)
    for (float x = x0; x < x1; x += 2) {
      const int ix = std::clamp(static_cast<int>(x / 2.f), 0, kW - 1);
      const int iy = std::clamp(kH - 1 - static_cast<int>(y / 2.f), 0, kH - 1);
      const uint8_t* p = &px[(static_cast<size_t>(iy) * kW + ix) * 4];
      luma.push_back((p[0] * 3 + p[1] * 6 + p[2]) / 10);
    }
  std::sort(luma.begin(), luma.end());
  return luma[luma.size() * 9 / 10] - luma[luma.size() / 10];
}

}  // namespace

TEST(LobbyFrontImage, TheHangarAndTheDeckFillTheScreen) {
  if (!sky::frontend::offscreenAvailable()) GTEST_SKIP() << "no offscreen OpenGL (EGL)";
  sky::World w;
  w.platform().log().setEcho(false);
  sky::content::install(w, content());
  bootPersistentObjects(w, false);
  w.loadSceneNow("LOBBY");
  w.runSeconds(1.0f);
  std::vector<uint8_t> px;
  ASSERT_TRUE(sky::frontend::renderOffscreen(w, kW, kH, px));
  struct Band {
    const char* what;
    float x0, y0, x1, y1;
  };
  // Bands in reference pixels where only the backdrop shows: beside the crafts (the bay with
  // the sky), beside the card, and under the stage button.
  for (const Band& b : {Band{"the bay beside the craft", 40, 860, 90, 1010},
                        Band{"the deck under the stage button", 20, 20, 564, 150},
                        Band{"the deck's edges beside the card", 0, 300, 30, 700}}) {
    EXPECT_GE(lumaSpread(px, b.x0, b.y0, b.x1, b.y1), 12) << b.what << " is one flat colour";
  }
}
