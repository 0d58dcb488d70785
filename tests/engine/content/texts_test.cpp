// The text table: keyed texts follow the world's language, fill their "{0}" from the display's
// own text, and fall back to that text when the key is gone.
#include <gtest/gtest.h>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/display/text_table.h"

using namespace sky;

namespace {

// Language index handed to the world. It outlives each test, so a test that changes it must set it
// back to 0.
int gLanguage = 0;

class TextTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto lib = std::make_shared<content::Library>();
    lib->addFile("texts/ui.json", R"({"texts": {
      "ui.pause": {"ko": "일시 정지", "en": "PAUSE", "ja": "ポーズ", "zh-Hans": "暂停",
                   "zh-Hant": "暫停"},
      "ui.stage": {"ko": "스테이지 {0}", "en": "STAGE {0}", "ja": "ステージ {0}",
                   "zh-Hans": "关卡 {0}", "zh-Hant": "關卡 {0}"}}})");
    // TITLE's own text shows only when its key is missing, LABEL's "7" fills the "{0}" of its
    // keyed text, and PLAIN has no key, so no language changes it.
    lib->addFile("scenes/s.json", R"({"scene": "S", "objects": [
      {"name": "TITLE", "components": {"UIText": {"textKey": "ui.pause", "text": "fallback"}}},
      {"name": "LABEL", "components": {"TextMesh": {"textKey": "ui.stage", "text": "7"}}},
      {"name": "PLAIN", "components": {"UIText": {"text": "123"}}}]})");
    content::Diagnostics diag;
    lib->validateAll(diag);
    for (const auto& e : diag.errors()) ADD_FAILURE() << e.text();
    content::install(world, lib);
    // Reads the global at each call, so a test can switch language without reloading the scene.
    world.setLanguageSource([](const World&) { return gLanguage; });
    ASSERT_TRUE(world.loadSceneNow("S"));
  }
  // The name must belong to an active object with a display, as neither look-up is checked for
  // null. UIText and TextMesh are both reached through TextDisplay.
  std::string shown(const char* name) { return world.find(name)->get<TextDisplay>()->shownText(); }
  World world;
};

TEST_F(TextTableTest, KeyedTextsFollowTheLanguage) {
  // Both arrays follow the language index, so a further language needs an entry in each. Index 1
  // turns "STAGE {0}" and "7" into "STAGE 7".
  const char* pause[] = {"일시 정지", "PAUSE", "ポーズ", "暂停", "暫停"};
  const char* stage[] = {"스테이지 7", "STAGE 7", "ステージ 7", "关卡 7", "關卡 7"};
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    gLanguage = lang;
    EXPECT_EQ(shown("TITLE"), pause[lang]) << lang;
    EXPECT_EQ(shown("LABEL"), stage[lang]) << lang;
    EXPECT_EQ(shown("PLAIN"), "123") << lang;
  }
  // No language chosen yet (99) shows the first language.
  gLanguage = 99;
  EXPECT_EQ(shown("TITLE"), pause[0]);
  gLanguage = 0;
}

TEST_F(TextTableTest, MissingKeyShowsTheDisplaysOwnText) {
  auto* title = world.find("TITLE")->get<TextDisplay>();
  title->textKey = "ui.gone";
  EXPECT_EQ(title->shownText(), "fallback");
  // With no display to supply a text, a missing key comes back as itself.
  EXPECT_EQ(localText(world, "ui.gone"), "ui.gone");
  EXPECT_EQ(localText(world, "ui.pause"), "일시 정지");
}

}  // namespace
