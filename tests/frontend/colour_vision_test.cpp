// The colour-vision simulation and the enemy shots' contrast with their ground, on small pictures
// and on the lightest and darkest stage grounds with the shot options on.
#include "frontend/colour_vision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "frontend/frontend.h"
#include "frontend/mesh_kit.h"

namespace {

using sky::gfx::Vision;

std::vector<uint8_t> pixel(uint8_t r, uint8_t g, uint8_t b) {
  return {r, g, b, 255};
}

// Greys keep their value under every deficiency (each matrix row sums to one), while a red and a
// green that normal vision tells apart become near twins for the red-green deficiencies.
TEST(ColourVision, GreysStayAndRedGreenCollapseForRedGreenDeficiencies) {
  for (Vision v : sky::gfx::kAllVisions)
    for (uint8_t grey : {0, 60, 128, 255}) {
      std::vector<uint8_t> p = pixel(grey, grey, grey);
      sky::gfx::simulateVision(p, v);
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(p[c], grey, 1) << sky::gfx::visionName(v) << " grey " << int(grey);
    }
  auto apart = [](Vision v) {
    std::vector<uint8_t> red = pixel(200, 60, 40), green = pixel(90, 140, 40);
    sky::gfx::simulateVision(red, v);
    sky::gfx::simulateVision(green, v);
    return std::abs(red[0] - green[0]) + std::abs(red[1] - green[1]) + std::abs(red[2] - green[2]);
  };
  const int normal = apart(Vision::Normal);
  EXPECT_LT(apart(Vision::Protanopia), normal * 2 / 3);
  EXPECT_LT(apart(Vision::Deuteranopia), normal / 3);
  EXPECT_GT(apart(Vision::Tritanopia), normal * 3 / 4);
  EXPECT_NEAR(sky::gfx::contrastRatio(1.f, 0.f), 21.f, 1e-4f);
}

// A picture of one round shot (body, rim) on a ground.
std::vector<uint8_t> shotPicture(uint8_t ground, uint8_t body, uint8_t rim, int w, float r) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * w * 4, 255);
  for (int y = 0; y < w; ++y)
    for (int x = 0; x < w; ++x) {
      const float d = std::hypot(x + 0.5f - w / 2.f, y + 0.5f - w / 2.f) / r;
      const uint8_t v = d <= 1.f ? body : d <= 1.3f ? rim : ground;
      for (int c = 0; c < 3; ++c) px[(static_cast<size_t>(y) * w + x) * 4 + c] = v;
    }
  return px;
}

// The contrast is the shot's strongest step against the ground: a dark rim saves a shot whose
// body matches the ground; a shot without one, on its own shade, does not stand out; a shot at
// the picture's edge cannot be measured.
TEST(ColourVision, ShotContrastIsItsStrongestStepAgainstTheGround) {
  constexpr int kW = 80;
  constexpr float kR = 8;
  const auto rimmed = shotPicture(220, 220, 10, kW, kR);
  const sky::gfx::ShotContrast a = sky::gfx::measureShot(rimmed, kW, kW, 40, 40, kR);
  ASSERT_TRUE(a.valid);
  EXPECT_GT(a.ratio, 10.f);
  const auto plain = shotPicture(120, 120, 120, kW, kR);
  EXPECT_NEAR(sky::gfx::measureShot(plain, kW, kW, 40, 40, kR).ratio, 1.f, 0.01f);
  EXPECT_FALSE(sky::gfx::measureShot(plain, kW, kW, 10, 40, kR).valid);
}

std::shared_ptr<sky::content::Library> content() {
  static auto lib = [] {
    const char* env = std::getenv("SKY_SOURCE_DIR");
    auto l =
        sky::content::loadLibrary(std::string(env && *env ? env : SKY_SOURCE_DIR) + "/content");
    sky::gfx::registerModels(l->meshes());
    return l;
  }();
  return lib;
}

// With the colour-safe palette and the outline, every enemy shot size keeps 3:1 (WCAG 1.4.11,
// graphics) against the lightest ground (clouds) and the darkest (space), under each deficiency.
TEST(ColourVision, SafeOutlinedShotsKeepThreeToOneOnLightAndDarkGrounds) {
  if (!sky::frontend::offscreenAvailable()) GTEST_SKIP() << "no offscreen OpenGL (EGL)";
  constexpr int kW = 292, kH = 600;
  for (const char* theme : {"clouds", "space"}) {
    sky::World w;
    w.platform().log().setEcho(false);
    sky::content::install(w, content());
    w.spawn(*w.findTemplate(std::string("BG_") + theme), nullptr);
    sky::GameObject* cam = w.create("Main Camera");
    cam->setTag("MainCamera");
    cam->add<sky::Camera>()->farClip = 300;
    cam->setPosition({0, 26, 0});
    cam->setLocalEulerAngles({70, 0, 0});
    std::vector<sky::GameObject*> shots;
    for (const char* name : {"EP_SHOT_A", "EP_SHOT_B", "EP_SHOT_C"}) {
      sky::GameObject* o = w.spawn(*w.findTemplate(name), nullptr);
      o->setPosition({(static_cast<float>(shots.size()) - 1) * 4.f, 0.5f, 13.f});
      shots.push_back(o);
    }
    for (int i = 0; i < 30; ++i) w.tick();
    w.render().safeShotColours = true;
    w.render().shotOutline = true;
    std::vector<uint8_t> picture;
    ASSERT_TRUE(sky::frontend::renderOffscreen(w, kW, kH, picture));
    for (Vision v : sky::gfx::kAllVisions) {
      std::vector<uint8_t> seen = picture;
      sky::gfx::simulateVision(seen, v);
      for (sky::GameObject* o : shots) {
        const float scale = static_cast<float>(kW) / w.screenSize().x;
        const sky::Vec3 a = w.mainCamera()->worldToScreen(o->position());
        const sky::Vec3 b = w.mainCamera()->worldToScreen(
            o->position() + sky::Vec3(0.5f * o->lossyScale().x, 0, 0));
        const sky::gfx::ShotContrast c = sky::gfx::measureShot(
            seen, kW, kH, a.x * scale, kH - 1 - a.y * scale, std::fabs(b.x - a.x) * scale);
        ASSERT_TRUE(c.valid) << o->name();
        EXPECT_GE(c.ratio, 3.f) << theme << " " << o->name() << " " << sky::gfx::visionName(v)
                                << ": body " << c.body << " edge " << c.edge << " ground "
                                << c.ground;
      }
    }
  }
}

}  // namespace
