// The reduced-flash setting, measured on drawn pictures: the mean relative luminance of each frame
// of a strobing fixture scene, counted as general flashes (pairs of opposing changes of 0.1 or
// more) in the worst one-second window, with the setting off and on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "frontend/flash_guard.h"
#include "frontend/frontend.h"

namespace {

using sky::gfx::relativeLuminance;
using sky::gfx::worstFlashesPerSecond;

TEST(FlashCount, CountsOpposingChangesOfATenthInTheWorstSecond) {
  struct Case {
    const char* what;
    std::vector<float> series;
    float fps;
    int flashes;
  };
  auto strobe = [](int period, float lo, float hi, int frames) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) s.push_back((i / period) % 2 ? hi : lo);
    return s;
  };
  std::vector<float> ramp;
  for (int i = 0; i < 90; ++i) ramp.push_back(static_cast<float>(i) / 90.f);
  const Case cases[] = {
      {"10 Hz strobe of 0.5", strobe(3, 0.1f, 0.6f, 120), 60, 10},
      {"2 Hz strobe", strobe(15, 0.1f, 0.6f, 120), 60, 2},
      {"changes under 0.1 are no flash", strobe(3, 0.1f, 0.19f, 120), 60, 0},
      {"both states above 0.8 are no flash", strobe(3, 0.85f, 1.f, 120), 60, 0},
      {"a steady rise is no flash", ramp, 90, 0},
      {"empty", {}, 60, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(worstFlashesPerSecond(c.series, c.fps), c.flashes) << c.what;
}

TEST(FlashCount, LuminanceFollowsTheSrgbDefinition) {
  EXPECT_NEAR(relativeLuminance(1, 1, 1), 1.f, 1e-5f);
  EXPECT_NEAR(relativeLuminance(1, 0, 0), 0.2126f, 1e-5f);
  EXPECT_NEAR(relativeLuminance(0.5f, 0.5f, 0.5f), 0.214f, 1e-3f);
}

// A dark stage with a white full-screen flash and a white particle burst, both every 8 ticks
// (90 ticks a second: about 5.6 flashes a second), and the red hit overlay every 10 ticks.
struct StrobeScene {
  sky::World w;
  sky::GameObject *flash, *hit, *burst;
  explicit StrobeScene(bool reduce) {
    w.platform().log().setEcho(false);
    w.render().clearColor = {0.05f, 0.06f, 0.1f, 1};
    w.render().reduceFlashes = reduce;
    auto* cam = w.create("Main Camera");
    cam->setTag("MainCamera");
    cam->add<sky::Camera>();
    cam->setPosition({0, 20, 0});
    cam->setRotation(sky::lookRotation({0, -1, 0}, {0, 0, 1}));
    flash = w.create("WHITE_FLASH");
    auto* img = flash->add<sky::UIImage>();
    img->color = {1, 1, 1, 0.8f};
    img->rect.size = {584, 1200};
    img->rect.anchor = {0.5f, 0.5f};
    hit = w.create("DAMAGE_IMG");
    auto* red = hit->add<sky::UIImage>();
    red->color = {1, 0, 0, 0.3f};
    red->rect.size = {584, 1200};
    red->rect.anchor = {0.5f, 0.5f};
    burst = w.create("BURST");
    auto* ps = burst->add<sky::ParticleSystem>();
    ps->color = {1, 0.97f, 0.88f, 1};
    ps->emission = {1, 0.9f, 0.7f, 1};
    ps->burst = 12;
    ps->size = 6;
    ps->speed = 1;
    ps->lifetime = 0.06f;
  }
  // Mean relative luminance of each drawn frame.
  std::vector<float> record(int ticks) {
    std::vector<float> series;
    std::vector<uint8_t> px;
    for (int t = 0; t < ticks; ++t) {
      flash->setActive(t % 8 < 2);
      burst->setActive(t % 8 < 3);
      hit->setActive(t % 10 < 3);
      w.tick();
      EXPECT_TRUE(sky::frontend::renderOffscreen(w, 73, 150, px));
      double sum = 0;
      for (size_t i = 0; i + 3 < px.size(); i += 4)
        sum += relativeLuminance(px[i] / 255.f, px[i + 1] / 255.f, px[i + 2] / 255.f);
      series.push_back(static_cast<float>(sum / (px.size() / 4)));
    }
    return series;
  }
};

TEST(FlashGuardImage, ReducedFlashesKeepsABossFlashStrobeUnderThreePerSecond) {
  if (!sky::frontend::offscreenAvailable()) GTEST_SKIP() << "no offscreen OpenGL (EGL)";
  const int ticks = 180;  // two seconds
  StrobeScene off(false), on(true);
  const std::vector<float> a = off.record(ticks), b = on.record(ticks);
  const int flashesOff = worstFlashesPerSecond(a, 90), flashesOn = worstFlashesPerSecond(b, 90);
  EXPECT_GE(flashesOff, 5) << "the fixture must strobe without the setting";
  EXPECT_LE(flashesOn, 3);
  float swingOn = 0;
  for (size_t i = 1; i < b.size(); ++i) swingOn = std::max(swingOn, std::abs(b[i] - b[i - 1]));
  EXPECT_LT(swingOn, 0.1f) << "no single frame-to-frame change reaches a flash's size";
  std::printf(
      "worst flashes per second: off %d, on %d; largest change per frame with the setting %.3f\n",
      flashesOff, flashesOn, swingOn);
}

}  // namespace
