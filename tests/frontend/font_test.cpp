#include <gtest/gtest.h>

#include "frontend/font_atlas.h"

using namespace sky::gfx;

TEST(Utf8, DecodesAndReplacesBadBytes) {
  std::string s = "A\xED\x95\x9C\xF0\x9F\x98\x80\xC3\xff\x80";
  size_t i = 0;
  EXPECT_EQ(nextCodepoint(s, i), 'A');
  EXPECT_EQ(nextCodepoint(s, i), 0xD55Cu);   // 한
  EXPECT_EQ(nextCodepoint(s, i), 0x1F600u);  // four bytes
  EXPECT_EQ(nextCodepoint(s, i), 0xFFFDu);   // lead byte without its continuation
  EXPECT_EQ(nextCodepoint(s, i), 0xFFFDu);   // 0xff
  EXPECT_EQ(nextCodepoint(s, i), 0xFFFDu);   // stray continuation
  EXPECT_EQ(i, s.size());
  std::string cut = "\xE6\x97";  // truncated at the end
  i = 0;
  EXPECT_EQ(nextCodepoint(cut, i), 0xFFFDu);
  EXPECT_LE(i, cut.size());
}

class FontTest : public ::testing::Test {
 protected:
  static FontAtlas& font() {
    static FontAtlas* f = [] {
      auto* a = new FontAtlas();
      a->loadDefault();
      return a;
    }();
    return *f;
  }
  void SetUp() override {
    if (!font().loaded()) GTEST_SKIP() << "no CJK font at " << FontAtlas::defaultFont().path;
  }
};

TEST_F(FontTest, HasGlyphsOfAllFiveLanguages) {
  // Korean, English, Japanese kana, Simplified and Traditional Chinese.
  for (const char* s : {"한", "A", "あ", "カ", "简", "體", "，"}) {
    size_t i = 0;
    uint32_t cp = nextCodepoint(s, i);
    const Glyph* g = font().glyph(cp);
    ASSERT_NE(g, nullptr) << s;
    EXPECT_TRUE(g->drawn) << s;
    EXPECT_GT(g->advance, 0.2f) << s;
  }
  const Glyph* space = font().glyph(' ');
  ASSERT_NE(space, nullptr);
  EXPECT_FALSE(space->drawn);
  EXPECT_EQ(font().glyph(0x10FFFD), nullptr) << "private-use code point: no glyph";
}

TEST_F(FontTest, LayoutAlignsCentresAndWraps) {
  std::vector<GlyphQuad> q;
  sky::Vec2 size = font().layout("Hello", 0, 0, q);
  ASSERT_EQ(q.size(), 5u);
  EXPECT_GE(q.front().min.x, -0.1f);  // left aligned starts at 0
  EXPECT_NEAR(size.y, font().lineHeight(), 1e-5f);
  q.clear();
  font().layout("Hello", 1, 0, q);
  EXPECT_NEAR(q.front().min.x + q.back().max.x, 0.f, 0.2f) << "centred about 0";
  q.clear();
  font().layout("Hello", 2, 0, q);
  EXPECT_LE(q.back().max.x, 0.1f);

  // Two lines by '\n': the block is centred vertically, the second line below the first.
  q.clear();
  sky::Vec2 two = font().layout("AB\nCD", 1, 0, q);
  ASSERT_EQ(q.size(), 4u);
  EXPECT_NEAR(two.y, 2 * font().lineHeight(), 1e-5f);
  EXPECT_GT(q[0].min.y, q[2].max.y - 0.3f);
  EXPECT_GT(q[0].min.y, 0.f - 0.3f);
  EXPECT_LT(q[2].max.y, 0.3f + 0.3f);

  // Wrapping: Latin breaks at spaces, CJK anywhere.
  q.clear();
  sky::Vec2 wrapped = font().layout("aaa bbb ccc", 0, 2.5f, q);
  EXPECT_NEAR(wrapped.y, 3 * font().lineHeight(), 1e-4f);
  EXPECT_LE(wrapped.x, 2.5f);
  q.clear();
  sky::Vec2 cjk = font().layout("你好你好你好", 0, 2.5f, q);
  EXPECT_EQ(q.size(), 6u);
  EXPECT_NEAR(cjk.y, 3 * font().lineHeight(), 1e-4f);
  // Korean breaks between its words, never inside one that fits on a line.
  q.clear();
  font().layout("가 나다라마", 0, 4.f, q);
  ASSERT_EQ(q.size(), 5u);
  EXPECT_GT(q[0].min.y - q[1].min.y, 1.f) << "the one-syllable word alone on the first line";
  EXPECT_NEAR(q[1].min.y, q[4].min.y, 0.3f) << "the four-syllable word whole on the second";
  // A word longer than the width is broken between letters; no letter is lost.
  q.clear();
  font().layout("abcdefghij", 0, 1.f, q);
  EXPECT_EQ(q.size(), 10u);
}
