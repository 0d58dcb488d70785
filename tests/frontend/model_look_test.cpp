// The look of the models: each craft, wingman, enemy, boss, shot and pickup drawn alone as a
// silhouette and compared with its stored reference (tests/frontend/golden/NAME.png).
// SKY_UPDATE_GOLDEN=1 writes the references anew after an intended change of a model.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "frontend/frontend.h"
#include "frontend/mesh_kit.h"
#include "frontend/model_sheet.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSize = 96;
// Share of the silhouette's pixels that may differ from the reference (drivers round edges a
// little differently; a changed part moves far more).
constexpr double kTolerance = 0.04;

using Mask = std::vector<uint8_t>;  // one byte a pixel, 0 or 255

fs::path sourceDir() {
  const char* env = std::getenv("SKY_SOURCE_DIR");
  return env && *env ? fs::path(env) : fs::path(SKY_SOURCE_DIR);
}
fs::path goldenDir() {
  return sourceDir() / "tests" / "frontend" / "golden";
}

// Pixels where exactly one of the masks is set, over the pixels where either is.
double difference(const Mask& a, const Mask& b) {
  size_t either = 0, one = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    either += (a[i] | b[i]) != 0;
    one += (a[i] != 0) != (b[i] != 0);
  }
  return either ? static_cast<double>(one) / static_cast<double>(either) : 0.0;
}

class ModelLook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    library_ = sky::content::loadLibrary((sourceDir() / "content").string());
    world_ = new sky::World();
    world_->platform().log().setEcho(false);
    sky::content::install(*world_, library_);
    sky::gfx::registerModels(library_->meshes());
  }
  static void TearDownTestSuite() {
    delete world_;
    world_ = nullptr;
    library_.reset();
  }
  void SetUp() override {
    if (!sky::frontend::offscreenAvailable())
      GTEST_SKIP() << "no offscreen OpenGL on this machine (EGL)";
    for (const auto& e : library_->errors().errors()) ADD_FAILURE() << e.text();
  }
  // Every model of the contact sheet as a silhouette, by template name, with its row.
  std::map<std::string, std::pair<Mask, std::string>> silhouettes() {
    std::map<std::string, std::pair<Mask, std::string>> out;
    for (const sky::frontend::SheetRow& row :
         sky::frontend::sheetRows(*world_, library_->templateNames()))
      for (const std::string& name :
           row.effects || !row.powers.empty() ? std::vector<std::string>{} : row.templates) {
        std::vector<uint8_t> rgba;
        if (!sky::frontend::renderModel(*world_, name, row.extent, kSize, kSize, true, "", rgba)) {
          ADD_FAILURE() << name << " could not be drawn";
          continue;
        }
        Mask m(static_cast<size_t>(kSize) * kSize);
        // The background is black; a model's darkest part (its own colour, unlit) is not.
        for (size_t i = 0; i < m.size(); ++i)
          m[i] = std::max({rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]}) > 6 ? 255 : 0;
        out[name] = {std::move(m), row.title};
      }
    return out;
  }
  static std::shared_ptr<sky::content::Library> library_;
  static sky::World* world_;
};

std::shared_ptr<sky::content::Library> ModelLook::library_;
sky::World* ModelLook::world_ = nullptr;

TEST_F(ModelLook, EverySilhouetteMatchesItsReference) {
  const auto shapes = silhouettes();
  ASSERT_FALSE(shapes.empty());
  const bool update = std::getenv("SKY_UPDATE_GOLDEN") != nullptr;
  if (update) fs::create_directories(goldenDir());
  for (const auto& [name, shape] : shapes) {
    SCOPED_TRACE(name);
    const fs::path file = goldenDir() / (name + ".png");
    if (update) {
      ASSERT_TRUE(stbi_write_png(file.c_str(), kSize, kSize, 1, shape.first.data(), kSize));
      continue;
    }
    int w = 0, h = 0, n = 0;
    uint8_t* px = stbi_load(file.c_str(), &w, &h, &n, 1);
    if (!px) {
      ADD_FAILURE() << "no reference " << file
                    << " (a new model? run the test with SKY_UPDATE_GOLDEN=1 and look at it)";
      continue;
    }
    Mask ref(px, px + static_cast<size_t>(w) * h);
    stbi_image_free(px);
    ASSERT_EQ(w * h, kSize * kSize) << file;
    for (uint8_t& v : ref) v = v > 127 ? 255 : 0;
    EXPECT_LE(difference(shape.first, ref), kTolerance)
        << name << " no longer has the outline of " << file
        << " (if the change is meant, update the references with SKY_UPDATE_GOLDEN=1)";
  }
  // A reference whose model is gone is stale.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(goldenDir(), ec))
    EXPECT_TRUE(shapes.count(entry.path().stem().string()))
        << "reference " << entry.path() << " has no model any more";
  // Building every model went without a complaint (parts left out, missing meshes).
  for (const std::string& line : world_->platform().log().lines())
    EXPECT_EQ(line.find("render:"), std::string::npos) << line;
}

// Each craft, wingman and enemy kind has an outline of its own: no two in a row are nearly
// the same shape. (Bosses are judged by eye on the contact sheet: a boss is often a few shapes
// at the screen's full width, where outlines of different bosses come close.)
TEST_F(ModelLook, SilhouettesDifferWithinEachFamily) {
  const auto shapes = silhouettes();
  const std::set<std::string> families{"Crafts", "Wingmen", "Enemies"};
  for (auto a = shapes.begin(); a != shapes.end(); ++a)
    for (auto b = std::next(a); b != shapes.end(); ++b) {
      if (a->second.second != b->second.second || !families.count(a->second.second)) continue;
      EXPECT_GT(difference(a->second.first, b->second.first), 0.12)
          << a->first << " and " << b->first << " have nearly the same outline";
    }
}

// The guns show: every craft and wingman covers more ground at power level 6 than at level 1,
// and reaches wider.
TEST_F(ModelLook, GunsVisiblyGrowWithPower) {
  struct Cover {
    size_t pixels = 0;
    int width = 0;
  };
  auto cover = [&](const std::string& name, float extent, int power) {
    std::vector<uint8_t> rgba;
    Cover c;
    if (!sky::frontend::renderModel(*world_, name, extent, kSize, kSize, true, "", rgba, power)) {
      ADD_FAILURE() << name << " could not be drawn";
      return c;
    }
    int lo = kSize, hi = -1;
    for (int i = 0; i < kSize * kSize; ++i)
      if (std::max({rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]}) > 6) {
        ++c.pixels;
        lo = std::min(lo, i % kSize);
        hi = std::max(hi, i % kSize);
      }
    c.width = hi - lo;
    return c;
  };
  int checked = 0;
  for (const sky::frontend::SheetRow& row :
       sky::frontend::sheetRows(*world_, library_->templateNames())) {
    if (row.title != "Crafts" && row.title != "Wingmen") continue;
    for (const std::string& name : row.templates) {
      SCOPED_TRACE(name);
      const Cover low = cover(name, row.extent, 1), high = cover(name, row.extent, 6);
      EXPECT_GT(high.pixels, low.pixels + low.pixels / 40);
      EXPECT_GE(high.width, low.width);
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
