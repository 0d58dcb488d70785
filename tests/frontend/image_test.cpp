// Offscreen image tests: a tiny fixture scene drawn without a display, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "frontend/frontend.h"
#include "frontend/mesh_kit.h"

namespace {

using sky::Color;
using sky::Vec2;
using sky::Vec3;

constexpr int kW = 146, kH = 300;  // a quarter of the reference screen

struct Image {
  std::vector<uint8_t> px;
  int w = kW, h = kH;
  // Pixel at reference-screen coordinates (origin bottom-left, 584 × 1200).
  const uint8_t* at(Vec2 screen) const {
    int x = static_cast<int>(screen.x / 584.f * static_cast<float>(w));
    int y = h - 1 - static_cast<int>(screen.y / 1200.f * static_cast<float>(h));
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return &px[(static_cast<size_t>(y) * w + x) * 4];
  }
  // Pixels in a screen box whose colour differs from `c` by more than `tol` in any channel.
  int countDiffering(Vec2 lo, Vec2 hi, Color c, int tol) const {
    int n = 0;
    for (float y = lo.y; y < hi.y; y += 4)
      for (float x = lo.x; x < hi.x; x += 4) {
        const uint8_t* p = at({x, y});
        float ch[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k)
          if (std::abs(p[k] - static_cast<int>(ch[k] * 255.f + 0.5f)) > tol) {
            ++n;
            break;
          }
      }
    return n;
  }
};

// A black world without post-processing and a main camera at `at` turned by `look`.
void blackStage(sky::World& w, Vec3 at, sky::Quat look) {
  w.platform().log().setEcho(false);
  w.render().postProcessing = false;
  w.render().clearColor = {0, 0, 0, 1};
  auto* cam = w.create("Main Camera");
  cam->setTag("MainCamera");
  cam->add<sky::Camera>();
  cam->setPosition(at);
  cam->setRotation(look);
}

// A camera looking straight down from 20 units, a red box and a far white sphere.
struct Fixture {
  sky::World w;
  sky::GameObject* box = nullptr;
  sky::GameObject* far = nullptr;
  Fixture() {
    blackStage(w, {0, 20, 0}, sky::lookRotation({0, -1, 0}, {0, 0, 1}));
    box = w.create("BOX");
    auto* m = box->add<sky::MeshRenderer>();
    m->color = {1, 0, 0, 1};
    m->unlit = true;
    box->setPosition({3, 0, 5});
    box->setLocalScale(Vec3(2));
    far = w.create("FAR");
    auto* s = far->add<sky::MeshRenderer>();
    s->mesh = "sphere";
    s->unlit = true;
    far->setPosition({-3, -60, -6});
    far->setLocalScale(Vec3(12));
    w.tick();
  }
  Vec2 screenOf(sky::GameObject* o) {
    Vec3 s = w.mainCamera()->worldToScreen(o->position());
    return {s.x, s.y};
  }
  Image draw() {
    Image img;
    EXPECT_TRUE(sky::frontend::renderOffscreen(w, kW, kH, img.px));
    return img;
  }
};

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sky::frontend::offscreenAvailable())
      GTEST_SKIP() << "no offscreen OpenGL on this machine (EGL)";
  }
};

TEST_F(ImageTest, ObjectsAppearWhereTheCameraProjectsThem) {
  Fixture f;
  Image img = f.draw();
  Vec2 box = f.screenOf(f.box);
  const uint8_t* p = img.at(box);
  EXPECT_GT(p[0], 200);
  EXPECT_LT(p[1], 40);
  // Well outside the box (2 units wide at 20 units distance) stays the clear colour.
  const uint8_t* q = img.at(box + Vec2(0, 150));
  EXPECT_LT(q[0], 20);
  EXPECT_EQ(p[3], 255);
  // Moving the box moves its pixels.
  f.box->setPosition({-3, 0, -5});
  f.w.tick();
  Image moved = f.draw();
  EXPECT_LT(moved.at(box)[0], 20);
  EXPECT_GT(moved.at(f.screenOf(f.box))[0], 200);
}

// Under the stage's camera angle, the three lights give the top, the key side and the fill side
// of a grey box three tones: top brightest, key side (left) next, fill side darkest and coolest.
TEST_F(ImageTest, ThreeLightsGiveEachVisibleFaceOfABoxItsOwnTone) {
  sky::World w;
  blackStage(w, {0, 20, -7.3f}, sky::eulerToQuat({70, 0, 0}));
  sky::MeshPartDesc box;
  box.size = Vec3(3);
  box.bevel = 0.2f;
  box.color = {0.6f, 0.6f, 0.6f, 1};
  sky::gfx::registerModel("TEST_GREY_BOX", {box});
  // One box right of the camera (its left side shows), one left of it (its right side shows).
  for (float x : {4.f, -4.f}) {
    auto* o = w.create("BOX");
    o->add<sky::MeshRenderer>()->mesh = "TEST_GREY_BOX";
    o->setPosition({x, 0, 0});
  }
  w.tick();
  Image img;
  ASSERT_TRUE(sky::frontend::renderOffscreen(w, kW, kH, img.px));
  auto tone = [&](Vec3 p) {
    Vec3 s = w.mainCamera()->worldToScreen(p);
    const uint8_t* px = img.at({s.x, s.y});
    return Vec3(px[0], px[1], px[2]);
  };
  const Vec3 top = tone({4, 1.5f, 0}), keySide = tone({2.5f, 0, 0}), fillSide = tone({-2.5f, 0, 0});
  auto lum = [](Vec3 c) { return c.r + c.g + c.b; };
  EXPECT_GT(lum(top), lum(keySide) + 30);
  EXPECT_GT(lum(keySide), lum(fillSide) + 30);
  EXPECT_GT(fillSide.b - fillSide.r, top.b - top.r) << "the fill light is cool";
  EXPECT_GT(keySide.r, keySide.b) << "the key light is warm";
}

// A model keeps each part's colour; the renderer's colour tints them all, and the renderer's
// emission lights only the parts that take glow.
TEST_F(ImageTest, ModelPartsKeepTheirColoursUnderTheRenderersTintAndGlow) {
  sky::World w;
  blackStage(w, {0, 20, 0}, sky::lookRotation({0, -1, 0}, {0, 0, 1}));
  sky::MeshPartDesc left, right;
  left.size = right.size = Vec3(2);
  left.transform = glm::translate(sky::Mat4(1), {-2, 0, 0});
  right.transform = glm::translate(sky::Mat4(1), {2, 0, 0});
  left.color = {1, 0, 0, 1};
  right.color = {0, 0, 1, 1};
  left.glow = 0;
  sky::gfx::registerModel("TEST_TWO_PARTS", {left, right});
  auto* o = w.create("MODEL");
  auto* m = o->add<sky::MeshRenderer>();
  m->mesh = "TEST_TWO_PARTS";
  m->unlit = true;
  w.tick();
  auto sample = [&](float x) {
    Image img;
    EXPECT_TRUE(sky::frontend::renderOffscreen(w, kW, kH, img.px));
    Vec3 s = w.mainCamera()->worldToScreen({x, 1, 0});
    const uint8_t* p = img.at({s.x, s.y});
    return Vec3(p[0], p[1], p[2]);
  };
  EXPECT_EQ(sample(-2), Vec3(255, 0, 0));
  EXPECT_EQ(sample(2), Vec3(0, 0, 255));
  m->color = {0.5f, 1, 1, 1};
  EXPECT_NEAR(sample(-2).x, 128, 2) << "the tint multiplies";
  m->color = {1, 1, 1, 1};
  m->emission = {0, 1, 0, 1};
  EXPECT_EQ(sample(-2), Vec3(255, 0, 0)) << "no glow: the flash passes the part by";
  EXPECT_EQ(sample(2), Vec3(0, 255, 255)) << "full glow: the flash is added";
}

TEST_F(ImageTest, FogModesTintDistantObjects) {
  Fixture f;
  Vec2 sphere = f.screenOf(f.far);
  ASSERT_GT(f.draw().at(sphere)[2], 240) << "the far sphere is white without fog";
  f.w.render().fog = true;
  f.w.render().fogColor = {0, 0, 1, 1};
  struct Case {
    sky::FogMode mode;
    float start, end, density;
  };
  // The sphere is ~74 units away, the box 20: linear 10..100, exp 0.02, exp² 0.02.
  for (Case c :
       {Case{sky::FogMode::Linear, 10, 100, 0}, Case{sky::FogMode::Exponential, 0, 0, 0.02f},
        Case{sky::FogMode::ExponentialSquared, 0, 0, 0.02f}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    f.w.render().fogMode = c.mode;
    f.w.render().fogStart = c.start;
    f.w.render().fogEnd = c.end;
    f.w.render().fogDensity = c.density;
    Image img = f.draw();
    const uint8_t* far = img.at(sphere);
    const uint8_t* near = img.at(f.screenOf(f.box));
    EXPECT_LT(far[0], 200) << "far object takes the fog colour";
    EXPECT_GT(far[2], 200);
    EXPECT_GT(near[0], far[0]) << "the nearer object is less fogged";
  }
  // Exponential squared fades less than exponential at the same density for near objects.
  f.w.render().fogMode = sky::FogMode::Exponential;
  int expRed = f.draw().at(f.screenOf(f.box))[0];
  f.w.render().fogMode = sky::FogMode::ExponentialSquared;
  int exp2Red = f.draw().at(f.screenOf(f.box))[0];
  EXPECT_GT(exp2Red, expRed);
}

TEST_F(ImageTest, PostProcessingDarkensCornersAndGlowsAroundEmissiveObjectsOnly) {
  Fixture f;
  f.w.render().clearColor = {0.6f, 0.6f, 0.6f, 1};
  Image plain = f.draw();
  f.w.render().postProcessing = true;
  Image post = f.draw();
  EXPECT_LT(post.at({4, 4})[0] + 10, plain.at({4, 4})[0]) << "vignette";
  EXPECT_NEAR(post.at({150, 800})[1], plain.at({150, 800})[1], 12) << "middle unchanged";
  // Glow: just beside the red box, red rises with the pass on, but only once the box emits
  // light; a merely bright colour does not glow.
  Vec2 beside = f.screenOf(f.box) + Vec2(0, 80);
  f.w.render().clearColor = {0, 0, 0, 1};
  f.w.render().postProcessing = false;
  int off = f.draw().at(beside)[0];
  f.w.render().postProcessing = true;
  int bright = f.draw().at(beside)[0];
  f.box->get<sky::MeshRenderer>()->emission = {1, 0, 0, 1};
  int emissive = f.draw().at(beside)[0];
  EXPECT_LE(bright, off + 1);
  EXPECT_GT(emissive, off + 3);
}

TEST_F(ImageTest, InterfaceTextAndFillBarsDrawInScreenSpace) {
  sky::World w;
  w.platform().log().setEcho(false);
  w.render().postProcessing = false;
  w.render().clearColor = {0, 0, 0, 1};
  struct Line {
    const char* text;
    float y;
  };
  // One line per language, white on black; each must put glyph pixels in its box.
  const Line lines[] = {{"안녕하세요", 1100},
                        {"Hello", 1000},
                        {"こんにちは", 900},
                        {"你好简体", 800},
                        {"你好繁體", 700}};
  for (const Line& l : lines) {
    auto* o = w.create("TEXT");
    auto* t = o->add<sky::UIText>();
    t->text = l.text;
    t->fontSize = 60;
    t->rect = {{0.5f, 0}, {0, l.y}, {560, 80}};
  }
  // A bar filled to 30 % from the left, and an empty one that draws nothing.
  auto* bar = w.create("BAR");
  auto* img = bar->add<sky::UIImage>();
  img->color = {0, 1, 0, 1};
  img->fillAmount = 0.3f;
  img->rect = {{0.5f, 0}, {0, 300}, {400, 40}};
  auto* empty = w.create("EMPTY");
  auto* e = empty->add<sky::UIImage>();
  e->fillAmount = 0;
  e->rect = {{0.5f, 0}, {0, 200}, {400, 40}};
  w.tick();
  Image shot;
  ASSERT_TRUE(sky::frontend::renderOffscreen(w, kW, kH, shot.px));
  for (const Line& l : lines) {
    SCOPED_TRACE(l.text);
    int lit = shot.countDiffering({150, l.y - 30}, {434, l.y + 30}, {0, 0, 0, 1}, 100);
    EXPECT_GT(lit, 8);
  }
  // Bar from x = 92 to 492: filled up to 92 + 120 = 212.
  EXPECT_GT(shot.at({120, 300})[1], 200);
  EXPECT_LT(shot.at({260, 300})[1], 20);
  EXPECT_LT(shot.at({292, 200})[0], 20);
  EXPECT_FALSE(w.platform().log().contains("font")) << "the CJK font is installed";
}

TEST_F(ImageTest, WideTargetsKeepThePortraitShapeWithBars) {
  Fixture f;
  f.w.render().clearColor = {0.5f, 0.5f, 0.5f, 1};
  std::vector<uint8_t> px;
  ASSERT_TRUE(sky::frontend::renderOffscreen(f.w, 400, 300, px));
  auto pixel = [&](int x, int y) { return &px[(static_cast<size_t>(y) * 400 + x) * 4]; };
  EXPECT_LT(pixel(10, 150)[0], 5) << "side bar";
  EXPECT_GT(pixel(200, 150)[0], 100) << "picture";
}

TEST_F(ImageTest, ScreenshotWritesAPng) {
  sky::World w;
  w.platform().log().setEcho(false);
  sky::frontend::registerFrontendTestScene(w);
  ASSERT_TRUE(w.loadSceneNow("FRONTEND_TEST"));
  w.run(30);
  std::string path = ::testing::TempDir() + "frontend_test_scene.png";
  ASSERT_TRUE(sky::frontend::renderScreenshot(w, path, 292, 600));
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  if (const char* keep = std::getenv("SKY_KEEP_SCREENSHOT")) {
    std::ifstream src(path, std::ios::binary);
    std::ofstream(keep, std::ios::binary) << src.rdbuf();
  }
  // An unwritable path fails and says why.
  EXPECT_FALSE(sky::frontend::renderScreenshot(w, "/nonexistent-dir/x.png", 64, 64));
  EXPECT_TRUE(w.platform().log().contains("cannot write"));
}

// The content's vector art reaches the screen as its picture: a gold star, clear around it.
TEST_F(ImageTest, VectorArtDrawsAsItsPicture) {
  sky::World w;
  w.platform().log().setEcho(false);
  w.render().postProcessing = false;
  w.render().clearColor = {0, 0, 0, 1};
  auto* star = w.create("STAR")->add<sky::UIImage>();
  star->sprite = "art/star_full";
  star->rect = {{0.5f, 0.5f}, {0, 0}, {400, 400}};
  w.tick();
  Image img;
  ASSERT_TRUE(sky::frontend::renderOffscreen(w, kW, kH, img.px));
  const uint8_t* middle = img.at({292, 590});
  EXPECT_GT(middle[0], 200);
  EXPECT_GT(middle[1], 140);
  EXPECT_LT(middle[2], 140) << "gold, not the plain white of a missing image";
  const uint8_t* corner = img.at({292 - 190, 600 + 190});  // inside the box, outside the star
  EXPECT_LT(corner[0] + corner[1] + corner[2], 30);
  EXPECT_TRUE(w.platform().log().lines().empty());
}

}  // namespace
