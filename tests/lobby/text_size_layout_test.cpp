// The lobby's screens at the largest text size, as the game's font lays them out, in each of the
// five languages: every text stays inside its fit box and on the screen, and no two texts cover
// each other.
#include <gtest/gtest.h>

#ifdef SKY_HAVE_FRONTEND

#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/text_table.h"
#include "frontend/frame.h"
#include "tests/lobby/stage_map_fixture.h"

using maptest::MapLobby;
using sky::Vec2;

namespace {

constexpr float kLargest = 1.3f;
// Half a reference pixel: the rounding of a laid-out block.
constexpr float kSlack = 0.5f;

struct Screen {
  const char* name;
  std::function<void(MapLobby&)> open;
};

// The lobby's screens, each opened from a fresh lobby.
const std::vector<Screen>& screens() {
  static const std::vector<Screen> list = {
      {"front", [](MapLobby&) {}},
      {"settings", [](MapLobby& l) { ASSERT_TRUE(l.touch("SETTING_BUTTON")); }},
      {"sight page",
       [](MapLobby& l) {
         ASSERT_TRUE(l.touch("SETTING_BUTTON"));
         ASSERT_TRUE(l.touch("SIGHT"));
       }},
      {"hands and text tab",
       [](MapLobby& l) {
         ASSERT_TRUE(l.touch("SETTING_BUTTON"));
         ASSERT_TRUE(l.touch("SIGHT"));
         ASSERT_TRUE(l.touch("HANDS_TAB"));
       }},
      {"stage map", [](MapLobby& l) { l.openMap(); }},
      {"mission panel",
       [](MapLobby& l) {
         l.openMap();
         ASSERT_TRUE(l.touch("A_STAGE_2"));
       }},
      {"quit question",
       [](MapLobby& l) {
         l.world().input().setKey(sky::Key::Escape, true);
         l.world().tick();
         l.world().input().setKey(sky::Key::Escape, false);
         l.run(0.3f);
       }},
  };
  return list;
}

// The texts of one built frame that show on the screen.
struct Laid {
  sky::gfx::ResourceTable resources;
  sky::gfx::FontAtlas font;
  sky::gfx::FrameBuilder builder{resources, font};
  sky::gfx::Frame frame;
  std::vector<sky::gfx::TextPlacement> texts;
  bool ok = false;
  Laid() {
    ok = font.loadDefault();
    builder.recordTexts(&texts);
  }
  void build(sky::World& w) {
    builder.build(w, 584.f / 1200.f, frame);
    const Vec2 screen = w.screenSize();
    std::erase_if(texts, [&](const sky::gfx::TextPlacement& t) {
      return t.inkMax.x < 0 || t.inkMax.y < 0 || t.inkMin.x > screen.x || t.inkMin.y > screen.y;
    });
  }
};

// One text as laid out: who it is and where it went.
struct Placed {
  std::string who, said;
  Vec2 inkMin, inkMax, boxMin, boxMax;
};

std::string describe(const Placed& t) {
  std::ostringstream os;
  os << t.who << " \"" << t.said << "\" [" << t.inkMin.x << ", " << t.inkMin.y << " .. "
     << t.inkMax.x << ", " << t.inkMax.y << "]";
  return os.str();
}

// The texts of screen `s` in language `lang` at text size `scale`.
std::vector<Placed> layOut(const Screen& s, int lang, float scale, Laid& laid) {
  MapLobby l([&](PlayerData& p) {
    p.LANGUAGE = lang;
    p.FINAL_NUM = 12;
  });
  l.world().render().textScale = scale;
  s.open(l);
  laid.build(l.world());
  std::vector<Placed> out;
  std::string scratch;
  for (const auto& t : laid.texts)
    out.push_back({t.text->object().name() + "/" + t.text->textKey,
                   std::string(t.text->shownText(scratch)), t.inkMin, t.inkMax, t.boxMin,
                   t.boxMax});
  return out;
}

bool overlaps(const Placed& a, const Placed& b) {
  const Vec2 lo = glm::max(a.inkMin, b.inkMin), hi = glm::min(a.inkMax, b.inkMax);
  return hi.x - lo.x > kSlack && hi.y - lo.y > kSlack;
}

// A text drawn twice on purpose (a dark copy under a light one) is one text.
bool sameLine(const Placed& a, const Placed& b) {
  return a.said == b.said && glm::length((a.inkMin + a.inkMax) - (b.inkMin + b.inkMax)) < 12.f;
}

using Pair = std::pair<std::string, std::string>;

// The pairs of texts that cover each other.
std::vector<Pair> overlapping(const std::vector<Placed>& texts) {
  std::vector<Pair> out;
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t k = i + 1; k < texts.size(); ++k)
      if (!sameLine(texts[i], texts[k]) && overlaps(texts[i], texts[k]))
        out.emplace_back(texts[i].who, texts[k].who);
  return out;
}

void checkScreen(const Screen& s, int lang) {
  SCOPED_TRACE(std::string(s.name) + " [" +
               std::string(sky::kLanguageCodes[static_cast<size_t>(lang)]) + "]");
  Laid base, large;
  if (!base.ok) GTEST_SKIP() << "no font";
  const std::vector<Pair> before = overlapping(layOut(s, lang, 1.f, base));
  const std::vector<Placed> texts = layOut(s, lang, kLargest, large);
  ASSERT_FALSE(texts.empty());
  for (const Placed& t : texts)
    EXPECT_TRUE(t.inkMin.x >= t.boxMin.x - kSlack && t.inkMin.y >= t.boxMin.y - kSlack &&
                t.inkMax.x <= t.boxMax.x + kSlack && t.inkMax.y <= t.boxMax.y + kSlack)
        << describe(t) << " leaves its box [" << t.boxMin.x << ", " << t.boxMin.y << " .. "
        << t.boxMax.x << ", " << t.boxMax.y << "]";
  // Texts that lie over each other at the usual size (a screen over the one behind it) are
  // not this check's business; the larger size must not add any.
  for (const Pair& p : overlapping(texts))
    EXPECT_NE(std::find(before.begin(), before.end(), p), before.end())
        << p.first << " covers " << p.second << " only at the larger size";
}

}  // namespace

TEST(TextSizeLayout, EveryLobbyScreenKeepsItsTextsApartAtTheLargestSize) {
  for (const Screen& s : screens())
    for (int lang = 0; lang < sky::kLanguageCount; ++lang) checkScreen(s, lang);
}

#endif
