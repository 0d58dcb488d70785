// The glyph atlas the browser build packs instead of the font: it holds every character of every
// text in every language, each exactly as the desktop draws it from the font, and its export fails
// when the font lacks a character.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/library.h"
#include "engine/display/text_table.h"
#include "frontend/font_atlas.h"
#include "frontend/font_export.h"
#include "support/temp_folder.h"

using namespace sky::gfx;

namespace {

std::string contentDir() {
  return std::string(SKY_SOURCE_DIR) + "/content";
}

bool fontPresent() {
  return std::ifstream(FontAtlas::defaultFont().path).good();
}

// One export of the game's content, shared by the tests below.
class PrebuiltAtlasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!fontPresent()) return;
    folder_ = new skytest::TempFolder();
    std::ostringstream log;
    exported_ = exportGlyphAtlas(contentDir(), folder_->file("font/glyphs"), log);
    log_ = log.str();
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    if (!fontPresent()) GTEST_SKIP() << "no CJK font at " << FontAtlas::defaultFont().path;
    ASSERT_TRUE(exported_) << log_;
    std::string error;
    ASSERT_TRUE(atlas_.load(folder_->file("font/glyphs.json"), 0, &error)) << error;
  }
  static std::string json() { return folder_->read("font/glyphs.json"); }

  static inline skytest::TempFolder* folder_ = nullptr;
  static inline bool exported_ = false;
  static inline std::string log_;
  FontAtlas atlas_;
};

TEST_F(PrebuiltAtlasTest, HoldsEveryCharacterOfEveryTextInEveryLanguage) {
  auto library = sky::content::loadLibrary(contentDir());
  const sky::TextTable& texts = *library->textTable();
  ASSERT_GT(texts.size(), 100u);
  std::string lacking;
  size_t checked = 0;
  for (const std::string& key : texts.keys())
    for (int lang = 0; lang < sky::kLanguageCount; ++lang) {
      const std::string& text = *texts.find(key, lang);
      for (size_t i = 0; i < text.size();) {
        const uint32_t cp = nextCodepoint(text, i);
        if (cp < 0x20) continue;
        ++checked;
        // NOTE: the atlas a frame draws from fills up long before this loop ends; a glyph that
        // finds no room is drawn in the next frame.
        if (!atlas_.glyph(cp)) atlas_.startFrame();
        if (!atlas_.glyph(cp))
          lacking += key + " [" + std::string(sky::kLanguageCodes[lang]) + "] ";
      }
    }
  EXPECT_EQ(lacking, "") << "characters without a glyph in the texts listed";
  EXPECT_GT(checked, 10000u);
  // The achievement board's open star comes from the game's code, not from a text.
  EXPECT_NE(atlas_.glyph(0x2606), nullptr);
}

TEST_F(PrebuiltAtlasTest, DrawsEachGlyphAsTheFontDoes) {
  FontAtlas font;
  ASSERT_TRUE(font.loadDefault());
  EXPECT_FLOAT_EQ(atlas_.lineHeight(), font.lineHeight());
  // Korean, Latin, Japanese, both Chinese sets, the symbols of the buttons, a space.
  for (const char* s : {"한", "g", "楽", "关", "關", "▲", "×", " "}) {
    size_t i = 0;
    const uint32_t cp = nextCodepoint(s, i);
    const Glyph* a = atlas_.glyph(cp);
    const Glyph* f = font.glyph(cp);
    ASSERT_NE(a, nullptr) << s;
    ASSERT_NE(f, nullptr) << s;
    EXPECT_EQ(a->drawn, f->drawn) << s;
    EXPECT_FLOAT_EQ(a->advance, f->advance) << s;
    EXPECT_FLOAT_EQ(a->boxMin.x, f->boxMin.x) << s;
    EXPECT_FLOAT_EQ(a->boxMax.y, f->boxMax.y) << s;
    if (!a->drawn) continue;
    // The same distance field, wherever each atlas placed it.
    const int n = atlas_.atlasSize();
    const int ax = static_cast<int>(a->uvMin.x * n + 0.5f),
              ay = static_cast<int>(a->uvMin.y * n + 0.5f);
    const int fx = static_cast<int>(f->uvMin.x * n + 0.5f),
              fy = static_cast<int>(f->uvMin.y * n + 0.5f);
    const int w = static_cast<int>((f->uvMax.x - f->uvMin.x) * n + 0.5f);
    const int h = static_cast<int>((f->uvMax.y - f->uvMin.y) * n + 0.5f);
    EXPECT_EQ(static_cast<int>((a->uvMax.x - a->uvMin.x) * n + 0.5f), w) << s;
    for (int row = 0; row < h; ++row)
      ASSERT_EQ(std::memcmp(atlas_.pixels() + static_cast<size_t>(ay + row) * n + ax,
                            font.pixels() + static_cast<size_t>(fy + row) * n + fx,
                            static_cast<size_t>(w)),
                0)
          << s << " row " << row;
  }
}

TEST_F(PrebuiltAtlasTest, AFullAtlasStartsOverAtTheNextFrame) {
  // More glyphs than one atlas holds: every Hangul syllable and ideograph of the content.
  std::vector<uint32_t> cps;
  for (const auto& [cp, where] : [] {
         std::vector<std::string> problems;
         return contentCharacters(contentDir(), problems);
       }())
    if (cp >= 0x3400) cps.push_back(cp);
  size_t placed = 0;
  while (placed < cps.size() && atlas_.glyph(cps[placed])) ++placed;
  ASSERT_LT(placed, cps.size()) << "the atlas never filled up";
  EXPECT_GT(placed, 800u);
  // In the same frame, glyphs placed before stay where they are; new ones wait.
  EXPECT_NE(atlas_.glyph(cps[0]), nullptr);
  EXPECT_EQ(atlas_.glyph(cps[placed]), nullptr);
  atlas_.startFrame();
  EXPECT_EQ(atlas_.glyphCount(), 0u);
  const Glyph* g = atlas_.glyph(cps[placed]);
  ASSERT_NE(g, nullptr) << "the glyph that did not fit is drawn in the next frame";
  EXPECT_TRUE(g->drawn);
  EXPECT_NEAR(g->uvMin.y * atlas_.atlasSize(), 1.f, 1e-3f) << "placed at the top again";
  EXPECT_TRUE(atlas_.dirty());
}

TEST_F(PrebuiltAtlasTest, ABrokenAtlasIsRefusedWithItsReason) {
  const nlohmann::json good = nlohmann::json::parse(json());
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    const char* reason;
  };
  const Case cases[] = {
      {"an older format", [](nlohmann::json& d) { d["format"] = 1; }, "not one this build reads"},
      {"a glyph beyond the image",
       [](nlohmann::json& d) { d["glyphs"][40][7] = d["height"].get<int>() - 2; },
       "outside its image"},
      {"a negative place", [](nlohmann::json& d) { d["glyphs"][40][6] = -1; }, "outside its image"},
      {"the image's size", [](nlohmann::json& d) { d["height"] = 10; }, "wrong size"},
      {"a short glyph entry", [](nlohmann::json& d) { d["glyphs"][3].erase(9); }, "glyph atlas"},
  };
  for (const Case& c : cases) {
    nlohmann::json doc = good;
    c.edit(doc);
    folder_->write("font/broken.json", doc.dump());
    std::filesystem::copy_file(folder_->file("font/glyphs.png"), folder_->file("font/broken.png"),
                               std::filesystem::copy_options::overwrite_existing);
    FontAtlas broken;
    std::string error;
    EXPECT_FALSE(broken.load(folder_->file("font/broken.json"), 0, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_FALSE(broken.loaded()) << c.what;
    EXPECT_EQ(broken.glyph('A'), nullptr) << c.what;
  }
}

// A content folder of one text file and one scene file.
void writeContent(const skytest::TempFolder& f, const std::string& koreanText,
                  const std::string& scene) {
  f.write("content/texts/menu.json", R"({"texts": {"menu.start": {"ko": ")" + koreanText +
                                         R"(", "en": "START", "ja": "スタート",
      "zh-Hans": "开始", "zh-Hant": "開始"}}})");
  f.write("content/scenes/menu.json", scene);
}

TEST(GlyphExport, FailsNamingEachCharacterTheFontLacksAndLeavesNoAtlas) {
  if (!fontPresent()) GTEST_SKIP() << "no CJK font at " << FontAtlas::defaultFont().path;
  struct Case {
    const char* what;
    std::string text, scene;
    std::vector<std::string> named;  // in the log
  };
  const Case cases[] = {
      {"an emoji in a text and Thai in a scene",
       "시작 \xF0\x9F\x98\x80",
       R"({"scenes": {"MENU": {"objects": [{"name": "ก"}]}}})",
       {"U+1F600", "texts/menu.json", "U+0E01", "scenes/menu.json"}},
      {"a content file that is not JSON",
       "시작",
       "{\"scenes\": ",
       {"scenes/menu.json", "not JSON"}},
  };
  for (const Case& c : cases) {
    skytest::TempFolder f;
    writeContent(f, c.text, c.scene);
    // An atlas of an earlier export is not left to be packed instead.
    f.write("font/glyphs.json", "{}");
    f.write("font/glyphs.png", "");
    std::ostringstream log;
    EXPECT_FALSE(exportGlyphAtlas(f.file("content"), f.file("font/glyphs"), log)) << c.what;
    for (const std::string& n : c.named)
      EXPECT_NE(log.str().find(n), std::string::npos) << c.what << ": " << n << "\n" << log.str();
    EXPECT_FALSE(std::filesystem::exists(f.file("font/glyphs.json"))) << c.what;
    EXPECT_FALSE(std::filesystem::exists(f.file("font/glyphs.png"))) << c.what;
  }

  // The same folder without the strange characters exports.
  skytest::TempFolder f;
  writeContent(f, "시작 ▲", R"({"scenes": {"MENU": {"objects": [{"name": "A"}]}}})");
  std::ostringstream log;
  ASSERT_TRUE(exportGlyphAtlas(f.file("content"), f.file("font/glyphs"), log)) << log.str();
  FontAtlas atlas;
  ASSERT_TRUE(atlas.load(f.file("font/glyphs.json"), 0));
  for (uint32_t cp : {0xC2DCu, 0x25B2u, 0x30B9u, 0x5F00u, 0x958Bu, uint32_t('7')})
    EXPECT_NE(atlas.glyph(cp), nullptr) << std::hex << cp;
  EXPECT_EQ(atlas.glyph(0xD55C), nullptr) << "한 is in no text of this folder";
}

}  // namespace
