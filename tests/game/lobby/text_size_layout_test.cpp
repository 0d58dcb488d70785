// The lobby's screens as the game's font lays them out, in each of the five languages: at the
// usual size every text reads on a phone; at the largest size every text stays inside its fit
// box and on the screen, and no two texts cover each other.
#include <gtest/gtest.h>

#ifdef SKY_HAVE_FRONTEND

#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/text_table.h"
#include "frontend/frame.h"
#include "tests/support/stage_map_fixture.h"

using maptest::MapLobby;
using sky::Vec2;

namespace {

constexpr float kLargest = 1.3f;
// Half a reference pixel: the rounding of a laid-out block.
constexpr float kSlack = 0.5f;
// The smallest text a phone shows readably: 12 CSS pixels of a 390 x 844 phone, in reference
// pixels as the page fits the screen.
constexpr float kSmallestReadable = 19.5f;

struct Screen {
  const char* name;
  std::function<void(MapLobby&)> open;
  // The objects in front (parts of their paths; none named: all) and those hidden behind a
  // panel: what they cover may grow under them unseen.
  std::vector<std::string> front = {};
  std::vector<std::string> hidden = {};
};

// The hangar's price panels wait behind the front page's plates.
const std::vector<std::string> kPricePanels = {"LOBBY_HANGAR/LV_UP_PRISE/",
                                               "LOBBY_HANGAR/LV_UP_MINI_PRISE/"};

// The lobby's screens, each opened from a fresh lobby.
const std::vector<Screen>& screens() {
  static const std::vector<Screen> list = {
      {"front", [](MapLobby&) {}, {}, kPricePanels},
      {"save notice",
       [](MapLobby& l) {
         sky::GameObject* notice = l.at("NOTICE_SLOT/SAVE_NOTICE");
         ASSERT_NE(notice, nullptr);
         notice->setActive(true);
         notice->get<sky::TextDisplay>()->setEnabled(true);
       },
       {"SAVE_NOTICE"}},
      {"settings", [](MapLobby& l) { ASSERT_TRUE(l.touch("SETTING_BUTTON")); }, {"/SETTINGS/"}},
      {"sight page",
       [](MapLobby& l) {
         ASSERT_TRUE(l.touch("SETTING_BUTTON"));
         ASSERT_TRUE(l.touch("SIGHT"));
       },
       {"/SIGHT_PL/"}},
      {"hands and text tab",
       [](MapLobby& l) {
         ASSERT_TRUE(l.touch("SETTING_BUTTON"));
         ASSERT_TRUE(l.touch("SIGHT"));
         ASSERT_TRUE(l.touch("HANDS_TAB"));
       },
       {"/SIGHT_PL/"}},
      {"hangar price panel",
       [](MapLobby& l) { ASSERT_TRUE(l.touch("PP_LV_UP")); },
       {"LOBBY_HANGAR/LV_UP_PRISE/"}},
      {"wingman price panel",
       [](MapLobby& l) { ASSERT_TRUE(l.touch("PP_LV_MINI_UP")); },
       {"LOBBY_HANGAR/LV_UP_MINI_PRISE/"}},
      {"stage map", [](MapLobby& l) { l.openMap(); }},
      {"mission panel",
       [](MapLobby& l) {
         l.openMap();
         ASSERT_TRUE(l.touch("A_STAGE_2"));
       },
       {},
       {"MAP_PANEL/MISSIONS/MISSION_"}},
      {"quit question",
       [](MapLobby& l) {
         l.world().input().setKey(sky::Key::Escape, true);
         l.world().tick();
         l.world().input().setKey(sky::Key::Escape, false);
         l.run(0.3f);
       },
       {"QUIT_CONFIRM/"}},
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
  std::string path, who, said;
  Vec2 inkMin, inkMax, boxMin, boxMax;
  float emPixels;
};

std::string describe(const Placed& t) {
  std::ostringstream os;
  os << t.path << " \"" << t.said << "\" [" << t.inkMin.x << ", " << t.inkMin.y << " .. "
     << t.inkMax.x << ", " << t.inkMax.y << "]";
  return os.str();
}

// The texts of screen `s` in language `lang` at text size `scale`.
std::vector<Placed> layOut(const Screen& s, int lang, float scale, Laid& laid, Vec2& screen) {
  MapLobby l([&](PlayerData& p) {
    p.language = lang;
    p.highestCleared = 12;
  });
  l.world().render().textScale = scale;
  s.open(l);
  laid.build(l.world());
  std::vector<Placed> out;
  std::string scratch;
  screen = l.world().screenSize();
  for (const auto& t : laid.texts) {
    std::string path;
    for (const sky::GameObject* o = &t.text->object(); o; o = o->parent())
      path = o->name() + (path.empty() ? "" : "/") + path;
    out.push_back({path, t.text->object().name() + "/" + t.text->textKey,
                   std::string(t.text->shownText(scratch)), t.inkMin, t.inkMax, t.boxMin, t.boxMax,
                   t.emPixels});
  }
  auto under = [](const Placed& t, const std::vector<std::string>& paths) {
    return std::any_of(paths.begin(), paths.end(),
                       [&](const std::string& p) { return t.path.find(p) != std::string::npos; });
  };
  std::erase_if(out, [&](const Placed& t) {
    return (!s.front.empty() && !under(t, s.front)) || under(t, s.hidden);
  });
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
  Vec2 screen;
  const std::vector<Pair> before = overlapping(layOut(s, lang, 1.f, base, screen));
  const std::vector<Placed> texts = layOut(s, lang, kLargest, large, screen);
  ASSERT_FALSE(texts.empty());
  for (const Placed& t : texts)
    EXPECT_TRUE(t.inkMin.x >= t.boxMin.x - kSlack && t.inkMin.y >= t.boxMin.y - kSlack &&
                t.inkMax.x <= t.boxMax.x + kSlack && t.inkMax.y <= t.boxMax.y + kSlack)
        << describe(t) << " leaves its box [" << t.boxMin.x << ", " << t.boxMin.y << " .. "
        << t.boxMax.x << ", " << t.boxMax.y << "]";
  // A box wider than the screen lets its text reach the screen's edge, where it is cut.
  for (const Placed& t : texts)
    EXPECT_TRUE(t.inkMin.x >= 0 && t.inkMin.y >= 0 && t.inkMax.x <= screen.x &&
                t.inkMax.y <= screen.y)
        << describe(t) << " leaves the screen [" << screen.x << " x " << screen.y << "]";
  // Texts that lie over each other at the usual size (a screen over the one behind it) are
  // not this check's business; the larger size must not add any.
  for (const Pair& p : overlapping(texts))
    EXPECT_NE(std::find(before.begin(), before.end(), p), before.end())
        << p.first << " covers " << p.second << " only at the larger size" << [&] {
             std::string o;
             for (const Placed& t : texts)
               if (t.who == p.first || t.who == p.second) o += "\n  " + describe(t);
             return o;
           }();
}

}  // namespace

TEST(TextSizeLayout, EveryLobbyTextIsReadableOnAPhone) {
  for (const Screen& s : screens())
    for (int lang = 0; lang < sky::kLanguageCount; ++lang) {
      SCOPED_TRACE(std::string(s.name) + " [" +
                   std::string(sky::kLanguageCodes[static_cast<size_t>(lang)]) + "]");
      Laid laid;
      if (!laid.ok) GTEST_SKIP() << "no font";
      Vec2 screen;
      for (const Placed& t : layOut(s, lang, 1.f, laid, screen))
        EXPECT_GE(t.emPixels, kSmallestReadable)
            << describe(t) << " draws at " << t.emPixels << " px";
    }
}

TEST(TextSizeLayout, EveryLobbyScreenKeepsItsTextsApartAtTheLargestSize) {
  for (const Screen& s : screens())
    for (int lang = 0; lang < sky::kLanguageCount; ++lang) checkScreen(s, lang);
}

#endif
