// The stage map's pages as laid out on the screen: the normal and hard buttons of a page, its
// paging buttons and its area name never overlap, in any language, and stay on the page's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/text_table.h"
#include "engine/physics/collider.h"
#include "game/lobby/stage_pages.h"
#include "tests/support/stage_map_fixture.h"

#ifdef SKY_HAVE_FRONTEND
#include "frontend/font_atlas.h"
#endif

using maptest::MapLobby;

namespace {

const std::string kMap = "LOBBY_UI/STAGE_MAP/";

// A rectangle of the reference screen.
struct Rect {
  std::string what;
  sky::Vec2 lo{1e9f}, hi{-1e9f};
  void add(sky::Vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bool overlaps(const Rect& o) const {
    return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
  }
  bool inside(const Rect& o) const {
    return lo.x >= o.lo.x && hi.x <= o.hi.x && lo.y >= o.lo.y && hi.y <= o.hi.y;
  }
};

std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << r.what << " [" << r.lo.x << ", " << r.lo.y << " .. " << r.hi.x << ", " << r.hi.y
            << "]";
}

// Where the main camera shows the box from `lo` to `hi` in the object's own XY plane.
Rect onScreen(sky::World& w, const sky::GameObject& o, sky::Vec2 lo, sky::Vec2 hi,
              std::string what) {
  Rect r;
  r.what = std::move(what);
  for (sky::Vec2 c : {lo, hi, sky::Vec2(lo.x, hi.y), sky::Vec2(hi.x, lo.y)}) {
    const sky::Vec3 s = w.mainCamera()->worldToScreen(o.transformPoint(sky::Vec3(c, 0)));
    r.add({s.x, s.y});
  }
  return r;
}

// The touch box of a button.
Rect touchBox(sky::World& w, const sky::GameObject& o) {
  const sky::Vec3 size = o.get<sky::BoxCollider>()->size;
  return onScreen(w, o, -sky::Vec2(size) / 2.f, sky::Vec2(size) / 2.f, o.name());
}

// Every page, its buttons (normal and hard) and the paging buttons, shown one page at a time.
struct Pages {
  MapLobby l{[](PlayerData& p) {
    p.highestCleared = 119;
    p.starTotal = 1000;
  }};
  StagePages* pager = l.at(kMap + "PAGER")->get<StagePages>();
  Pages() { l.openMap(); }

  sky::GameObject* show(int p) {
    pager->page = p;
    pager->showPage();
    return l.at(kMap + "PAGES/PAGE_" + std::to_string(p));
  }
  Rect picture(sky::GameObject& page) {
    sky::GameObject* art = page.findChild("ART");
    const sky::Vec2 size = art->get<sky::SpriteRenderer>()->size;
    return onScreen(l.world(), *art, -size / 2.f, size / 2.f, "picture");
  }
  // The boxes that take touches on page `page`.
  std::vector<Rect> buttons(sky::GameObject& page) {
    std::vector<Rect> out;
    const int first = static_cast<int>(pager->page) * kStagesPerPage + 1;
    for (int n = first; n < first + kStagesPerPage; ++n) {
      out.push_back(touchBox(l.world(), *page.findChild("A_STAGE_" + std::to_string(n))));
      out.push_back(
          touchBox(l.world(), *page.findChild("HARD/A_STAGE_" + std::to_string(n) + "_H")));
    }
    for (const char* arrow : {"PAGER/PAGE_UP", "PAGER/PAGE_DOWN"})
      out.push_back(touchBox(l.world(), *l.at(kMap + arrow)));
    return out;
  }
};

}  // namespace

TEST(StageMapLayout, ButtonsOfAPageNeverOverlapAndStayOnItsPicture) {
  Pages pages;
  for (int p = 0; p < kMapPages; ++p) {
    SCOPED_TRACE(p);
    sky::GameObject* page = pages.show(p);
    const Rect picture = pages.picture(*page);
    const std::vector<Rect> boxes = pages.buttons(*page);
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_TRUE(boxes[i].inside(picture)) << boxes[i] << " leaves the " << picture;
      for (size_t k = i + 1; k < boxes.size(); ++k)
        EXPECT_FALSE(boxes[i].overlaps(boxes[k])) << boxes[i] << " overlaps " << boxes[k];
    }
  }
}

#ifdef SKY_HAVE_FRONTEND
// The area's number and name, in each of the five languages, as the game's font lays them out.
TEST(StageMapLayout, TheAreaNameClearsTheButtonsInEveryLanguage) {
  sky::gfx::FontAtlas font;
  if (!font.loadDefault()) GTEST_SKIP() << "no font";
  Pages pages;
  sky::World& w = pages.l.world();
  std::vector<sky::gfx::GlyphQuad> glyphs;
  for (int p = 0; p < kMapPages; ++p) {
    sky::GameObject* page = pages.show(p);
    const Rect picture = pages.picture(*page);
    const std::vector<Rect> boxes = pages.buttons(*page);
    for (const char* name : {"AREA_TXT", "THEME_TXT"}) {
      const sky::GameObject* o = page->findChild(name);
      const sky::TextMesh* t = o->get<sky::TextMesh>();
      for (int lang = 0; lang < sky::kLanguageCount; ++lang) {
        SCOPED_TRACE(std::string(name) + " page " + std::to_string(p) + " [" +
                     std::string(sky::kLanguageCodes[static_cast<size_t>(lang)]) + "]");
        const std::string* pattern = w.texts().find(t->textKey, lang);
        ASSERT_NE(pattern, nullptr) << t->textKey;
        const std::string said = sky::fillTextSlot(*pattern, t->text);
        glyphs.clear();
        font.layout(said, t->alignment, 0, glyphs);
        // The ink of the glyphs (each quad carries a margin around it).
        sky::Vec2 lo(1e9f), hi(-1e9f);
        for (const sky::gfx::GlyphQuad& g : glyphs) {
          lo = glm::min(lo, g.min + sky::gfx::FontAtlas::quadMargin());
          hi = glm::max(hi, g.max - sky::gfx::FontAtlas::quadMargin());
        }
        const Rect text =
            onScreen(w, *o, lo * t->characterSize, hi * t->characterSize, name + (" " + said));
        EXPECT_TRUE(text.inside(picture)) << text << " leaves the " << picture;
        for (const Rect& b : boxes) EXPECT_FALSE(text.overlaps(b)) << text << " under " << b;
      }
    }
  }
}
#endif
