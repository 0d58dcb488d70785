// Enemy shots read at a glance on every stage ground, and apart from the coins and pickups
// beside them; the escort transport stands out on its stages' grounds; the people waiting for
// rescue stand out on the flooded town's water. Every look of every theme's background is drawn
// under the stage camera with the shots, coins and pickups side by side.
// SKY_SHOT_DIR=folder also writes the pictures side by side there (shots_on_grounds.png).
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "frontend/frontend.h"
#include "frontend/mesh_kit.h"

namespace {

constexpr int kW = 292, kH = 600;  // half the reference screen
constexpr float kPx = 0.5f;        // picture pixels per reference pixel

const char* const kThemes[] = {"meadow",  "coast", "canyon", "city", "snow",
                               "volcano", "night", "clouds", "space"};
const char* const kShots[] = {"EP_SHOT_A", "EP_SHOT_B", "EP_SHOT_C"};
const char* const kLoot[] = {"COIN_G",       "ITEM_POW",       "ITEM_LIFE",
                             "ITEM_MISSILE", "ITEM_MISSILE_1", "ITEM_MISSILE_2"};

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

// A ground: a theme and one of its looks.
struct Ground {
  std::string theme, look;
  std::string name() const { return theme + "/" + look; }
};

// Every look of every theme, as the backgrounds list them (the children of a tile's relief).
const std::vector<Ground>& grounds() {
  static const std::vector<Ground> all = [] {
    sky::World w;
    w.platform().log().setEcho(false);
    sky::content::install(w, content());
    std::vector<Ground> out;
    for (const char* theme : kThemes) {
      const sky::Template* t = w.findTemplate(std::string("BG_") + theme);
      EXPECT_NE(t, nullptr) << theme;
      sky::GameObject* relief = t ? t->root()->findChild("GROUND/TILE_0/RELIEF") : nullptr;
      EXPECT_NE(relief, nullptr) << theme;
      if (relief)
        for (sky::GameObject* look : relief->children()) out.push_back({theme, look->name()});
    }
    return out;
  }();
  return all;
}

using Picture = std::vector<uint8_t>;

struct Rgb {
  float r = 0, g = 0, b = 0;
};

// Hue in degrees (0 … 360) and saturation of a colour.
float hueOf(Rgb c, float* saturation = nullptr) {
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  if (saturation) *saturation = hi > 0 ? (hi - lo) / hi : 0;
  if (hi - lo < 1e-4f) return 0;
  float h;
  if (hi == c.r)
    h = (c.g - c.b) / (hi - lo);
  else if (hi == c.g)
    h = 2 + (c.b - c.r) / (hi - lo);
  else
    h = 4 + (c.r - c.g) / (hi - lo);
  h *= 60;
  return h < 0 ? h + 360 : h;
}

float hueDistance(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 360 - d);
}

// What an object adds to the picture around its screen point.
struct Look {
  int changed = 0;  // pixels it changes at all
  int strong = 0;   // pixels it changes clearly (far from the ground behind)
  Rgb colour;       // mean of its saturated, lit pixels
  float hue = 0;
};

// A ground under the stage camera; with `objects`, the shots, coins and pickups in two rows.
struct ThemeScene {
  sky::World w;
  std::map<std::string, sky::GameObject*> objects;
  sky::GameObject* camera = nullptr;

  ThemeScene(const Ground& ground, bool withObjects = true) {
    const std::string& theme = ground.theme;
    w.platform().log().setEcho(false);
    sky::content::install(w, content());
    sky::GameObject* bg = w.spawn(*w.findTemplate("BG_" + theme), nullptr);
    for (int t = 0; t < 4; ++t)
      if (sky::GameObject* relief = bg->findChild("GROUND/TILE_" + std::to_string(t) + "/RELIEF"))
        for (sky::GameObject* look : relief->children())
          look->setActive(look->name() == ground.look);
    sky::GameObject* cam = w.create("Main Camera");
    cam->setTag("MainCamera");
    auto* c = cam->add<sky::Camera>();
    c->farClip = 300;
    cam->setPosition({0, 26, 0});
    cam->setLocalEulerAngles({70, 0, 0});
    camera = cam;
    if (!withObjects) return;
    place(kShots, 13.f, 3.f);
    place(kLoot, 8.f, 2.f);
    if (theme == "snow" || theme == "volcano") {
      // The escort missions fly over these grounds (stages 29 and 37).
      sky::GameObject* escort = w.spawn(*w.findTemplate("ESCORT_CRAFT"), nullptr);
      escort->setPosition({0, 0.5f, 18});
      objects["ESCORT_CRAFT"] = escort;
    }
    auto* label = w.create("LABEL")->add<sky::UIText>();
    label->text = ground.name();
    label->fontSize = 40;
    label->rect.anchor = {0.5f, 1};
    label->rect.offset = {0, -60};
    label->rect.size = {400, 60};
    // Let the sky settings, sheets and pickups settle.
    settle();
  }
  template <size_t N>
  void place(const char* const (&names)[N], float z, float spacing) {
    for (size_t i = 0; i < N; ++i) {
      sky::GameObject* o = w.spawn(*w.findTemplate(names[i]), nullptr);
      o->setPosition({(static_cast<float>(i) - (N - 1) * 0.5f) * spacing, 0.5f, z});
      objects[names[i]] = o;
    }
  }
  Picture draw() {
    Picture px;
    EXPECT_TRUE(sky::frontend::renderOffscreen(w, kW, kH, px));
    return px;
  }
  void settle() {
    for (int i = 0; i < 30; ++i) w.tick();
  }
  void show(bool on) {
    for (auto& [name, o] : objects) o->setActive(on);
    w.tick();
  }
  // Compares the picture with the objects and without them around `name`'s screen point.
  Look look(const std::string& name, const Picture& with, const Picture& without, float radius) {
    const sky::Vec3 s = w.mainCamera()->worldToScreen(objects.at(name)->position());
    Look l;
    double r = 0, g = 0, b = 0;
    int counted = 0;
    const int cx = static_cast<int>(s.x * kPx), cy = kH - 1 - static_cast<int>(s.y * kPx);
    const int rad = static_cast<int>(radius * kPx);
    for (int y = std::max(0, cy - rad); y <= std::min(kH - 1, cy + rad); ++y)
      for (int x = std::max(0, cx - rad); x <= std::min(kW - 1, cx + rad); ++x) {
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > rad * rad) continue;
        const size_t i = (static_cast<size_t>(y) * kW + x) * 4;
        const float d = std::sqrt(std::pow(with[i] - without[i], 2.f) +
                                  std::pow(with[i + 1] - without[i + 1], 2.f) +
                                  std::pow(with[i + 2] - without[i + 2], 2.f));
        if (d <= 24) continue;
        ++l.changed;
        if (d > 110) ++l.strong;
        const Rgb c{with[i] / 255.f, with[i + 1] / 255.f, with[i + 2] / 255.f};
        float sat = 0;
        hueOf(c, &sat);
        if (sat > 0.35f && std::max({c.r, c.g, c.b}) > 0.35f) {
          r += c.r;
          g += c.g;
          b += c.b;
          ++counted;
        }
      }
    if (counted)
      l.colour = {static_cast<float>(r / counted), static_cast<float>(g / counted),
                  static_cast<float>(b / counted)};
    l.hue = hueOf(l.colour);
    return l;
  }
};

// Every ground drawn once, with and without the objects, and what each object adds there.
struct ThemeLooks {
  std::map<std::string, Look> looks;
  std::map<std::string, float> discs;  // shots: pixels their body covers on the picture
  Picture picture;
  Picture ground;  // the same without the objects
};

const std::map<std::string, ThemeLooks>& themeLooks() {
  static const std::map<std::string, ThemeLooks> all = [] {
    std::map<std::string, ThemeLooks> out;
    for (const Ground& ground : grounds()) {
      ThemeScene s(ground);
      ThemeLooks& t = out[ground.name()];
      t.picture = s.draw();
      std::map<std::string, float> radius;
      for (const char* shot : kShots) {
        // The body's radius is the shot's volume (0.5) at the shot's scale.
        sky::GameObject* o = s.objects.at(shot);
        const float r = 0.5f * o->localScale().x;
        const sky::Vec3 a = s.w.mainCamera()->worldToScreen(o->position());
        const sky::Vec3 b = s.w.mainCamera()->worldToScreen(o->position() + sky::Vec3(r, 0, 0));
        const float px = std::fabs(b.x - a.x) * kPx;
        t.discs[shot] = 3.14159f * px * px;
      }
      s.show(false);
      const Picture without = s.draw();
      t.ground = without;
      for (auto& [name, o] : s.objects)
        t.looks[name] = s.look(name, t.picture, without, name == "ESCORT_CRAFT" ? 90.f : 34.f);
    }
    return out;
  }();
  return all;
}

// The pictures side by side (the band with the objects), seven to a row.
void writeSheet(const std::string& file) {
  constexpr int kBand = 380, kCols = 7;
  const int rows = static_cast<int>((grounds().size() + kCols - 1) / kCols);
  std::vector<uint8_t> sheet(static_cast<size_t>(kW * kCols) * kBand * rows * 4, 0);
  int i = 0;
  for (const Ground& ground : grounds()) {
    const Picture& px = themeLooks().at(ground.name()).picture;
    const int ox = (i % kCols) * kW, oy = (i / kCols) * kBand;
    for (int y = 0; y < kBand; ++y)
      std::copy_n(&px[static_cast<size_t>(y) * kW * 4], kW * 4,
                  &sheet[(static_cast<size_t>(oy + y) * kW * kCols + ox) * 4]);
    ++i;
  }
  EXPECT_TRUE(
      stbi_write_png(file.c_str(), kW * kCols, kBand * rows, 4, sheet.data(), kW * kCols * 4));
}

class ShotLook : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sky::frontend::offscreenAvailable())
      GTEST_SKIP() << "no offscreen OpenGL on this machine (EGL)";
    for (const auto& e : content()->errors().errors()) ADD_FAILURE() << e.text();
  }
};

// On every ground each enemy shot stands out over most of its body, its colour is far from the
// coin's (the player must never chase a shot for a coin) and clearly apart from every pickup's.
TEST_F(ShotLook, EnemyShotsReadOnEveryGroundApartFromCoinsAndPickups) {
  for (const Ground& ground : grounds()) {
    const ThemeLooks& t = themeLooks().at(ground.name());
    for (const char* shot : kShots) {
      SCOPED_TRACE(ground.name() + " " + shot);
      const Look& l = t.looks.at(shot);
      EXPECT_GE(static_cast<float>(l.strong), 0.6f * t.discs.at(shot))
          << "the shot blends into the ground: " << l.strong << " clear pixels of "
          << t.discs.at(shot);
      for (const char* loot : kLoot) {
        const Look& other = t.looks.at(loot);
        const float apart = hueDistance(l.hue, other.hue);
        EXPECT_GE(apart, std::string(loot) == "COIN_G" ? 30.f : 20.f)
            << "shot hue " << l.hue << " is close to " << loot << "'s " << other.hue;
      }
    }
  }
  if (const char* dir = std::getenv("SKY_SHOT_DIR"))
    writeSheet(std::string(dir) + "/shots_on_grounds.png");
}

// The escort transport of the escort missions stands out on their snow and volcano grounds:
// most of what it covers differs clearly from the ground (its white hull alone vanished on snow).
TEST_F(ShotLook, TheEscortTransportStandsOutOnItsGrounds) {
  for (const Ground& ground : grounds()) {
    if (ground.theme != "snow" && ground.theme != "volcano") continue;
    const Look& l = themeLooks().at(ground.name()).looks.at("ESCORT_CRAFT");
    ASSERT_GT(l.changed, 0) << ground.name();
    EXPECT_GE(static_cast<float>(l.strong) / static_cast<float>(l.changed), 0.5f)
        << ground.name() << ": " << l.strong << " clear pixels of " << l.changed;
  }
}

// A ground is more than one flat colour: its relief, water and patches spread its brightness
// (the middle fifth to four fifths of the pixels, by luminance, span a clear range).
TEST_F(ShotLook, EveryThemesGroundVariesInBrightness) {
  for (const Ground& ground : grounds()) {
    const Picture& px = themeLooks().at(ground.name()).ground;
    std::vector<float> lum;
    for (size_t i = 0; i + 3 < px.size(); i += 4)
      lum.push_back(0.2126f * px[i] + 0.7152f * px[i + 1] + 0.0722f * px[i + 2]);
    std::sort(lum.begin(), lum.end());
    const float spread = lum[lum.size() * 4 / 5] - lum[lum.size() / 5];
    EXPECT_GE(spread, 6.f) << ground.name() << ": the ground is nearly one flat colour";
  }
}

// The people waiting on their rafts for rescue in the flooded town stand out on its water and
// the streets under it: most of what each covers differs clearly from what lies behind.
TEST_F(ShotLook, TheTownsPeopleWaitingForRescueStandOutOnTheWater) {
  ThemeScene s({"canyon", "flooded"}, false);
  s.w.spawn(*s.w.findTemplate("STORY_RESCUE_TOWN"), nullptr);
  // Over the first streets of the town, a person at the middle and one at each side.
  s.camera->setPosition({0, 26, 60});
  const float xs[] = {-3.5f, 0.f, 3.5f};
  for (size_t i = 0; i < std::size(xs); ++i) {
    sky::GameObject* o = s.w.spawn(*s.w.findTemplate("STORY_RESCUEE"), nullptr);
    o->setPosition({xs[i], 0, 68.f + 4.f * static_cast<float>(i)});
    // The person and the raft, against what lies round them (the ripple and the call stay).
    s.objects["PERSON_" + std::to_string(i)] = o->findChild("PERSON");
    s.objects["RAFT_" + std::to_string(i)] = o->findChild("RAFT");
  }
  s.settle();
  const Picture with = s.draw();
  s.show(false);
  const Picture without = s.draw();
  if (const char* dir = std::getenv("SKY_SHOT_DIR")) {
    const std::string file = std::string(dir) + "/town_people_on_water.png";
    EXPECT_TRUE(stbi_write_png(file.c_str(), kW, kH, 4, with.data(), kW * 4));
  }
  for (size_t i = 0; i < std::size(xs); ++i) {
    const std::string name = "PERSON_" + std::to_string(i);
    const Look l = s.look(name, with, without, 34.f);
    ASSERT_GT(l.changed, 200) << name << " does not show";
    EXPECT_GE(static_cast<float>(l.strong) / static_cast<float>(l.changed), 0.5f)
        << name << ": " << l.strong << " clear pixels of " << l.changed;
  }
}

}  // namespace
