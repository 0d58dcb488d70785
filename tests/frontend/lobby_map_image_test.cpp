// The lobby's stage map as drawn: stage buttons, the stars earned and the briefing appear on the
// first and the last page, in two languages. SKY_SHOT_DIR=folder also writes each picture there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/display/text_table.h"
#include "frontend/frontend.h"
#include "frontend/mesh_kit.h"
#include "game/core/data_manager.h"
#include "game/run/stage_session.h"

namespace {

constexpr int kW = 292, kH = 600;  // half the reference screen

std::shared_ptr<sky::content::Library> content() {
  static auto lib = [] {
    auto l = sky::content::loadLibrary(std::string(SKY_SOURCE_DIR) + "/content");
    // The craft models of the mission panel's icons, as the game registers them.
    sky::gfx::registerModels(l->meshes());
    return l;
  }();
  return lib;
}

bool gold(const uint8_t* p) {
  return p[0] > 180 && p[1] > 130 && p[2] < 140;
}

struct Picture {
  std::vector<uint8_t> px;
  const uint8_t* at(sky::Vec2 ref) const {
    const int x = std::clamp(static_cast<int>(ref.x / 2.f), 0, kW - 1);
    const int y = std::clamp(kH - 1 - static_cast<int>(ref.y / 2.f), 0, kH - 1);
    return &px[(static_cast<size_t>(y) * kW + x) * 4];
  }
  // Whether a gold pixel lies within `r` reference pixels of `ref` (a star mark is small).
  bool goldNear(sky::Vec2 ref, float r = 3) const {
    for (float y = -r; y <= r; y += 2)
      for (float x = -r; x <= r; x += 2)
        if (gold(at(ref + sky::Vec2(x, y)))) return true;
    return false;
  }
  // Pixels in a box of the reference screen brighter than `level` in every channel.
  int bright(sky::Vec2 lo, sky::Vec2 hi, int level) const {
    int n = 0;
    for (float y = lo.y; y < hi.y; y += 2)
      for (float x = lo.x; x < hi.x; x += 2) {
        const uint8_t* p = at({x, y});
        n += p[0] > level && p[1] > level && p[2] > level;
      }
    return n;
  }
};

std::string code(int language) {
  return std::string(sky::kLanguageCodes[static_cast<size_t>(language)]);
}

// The lobby over a profile, slid over to its map, drawn.
struct MapShot {
  std::unique_ptr<sky::World> w = std::make_unique<sky::World>();
  Picture pic;
  explicit MapShot(const std::function<void(PlayerData&)>& setUp) {
    w->platform().log().setEcho(false);
    sky::content::install(*w, content());
    bootPersistentObjects(*w, false);
    setUp(DataManager::instance(*w)->nowPlayer);
    w->loadSceneNow("LOBBY");
    w->run(2);
    const sky::Vec2 next = screen("NEXT");
    w->input().setPointer(true, next);
    w->tick();
    w->input().setPointer(false, next);
    w->runSeconds(0.8f);
  }
  // Presses and releases over the active object `name`, then lets the frame settle.
  void touch(const char* name) {
    const sky::Vec2 at = screen(name);
    w->input().setPointer(true, at);
    w->tick();
    w->input().setPointer(false, at);
    w->tick();
  }
  sky::Vec2 screen(const char* name) const {
    const sky::GameObject* o = w->find(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return {0, 0};
    const sky::Vec3 s = w->mainCamera()->worldToScreen(o->position());
    return {s.x, s.y};
  }
  void draw(const char* shotName) {
    ASSERT_TRUE(sky::frontend::renderOffscreen(*w, kW, kH, pic.px));
    if (const char* dir = std::getenv("SKY_SHOT_DIR"))
      sky::frontend::renderScreenshot(*w, std::string(dir) + "/" + shotName, 584, 1200);
  }
  // The briefing's box on the screen: its bubble.
  int briefingPixels() const {
    const sky::GameObject* bubble = w->find("BUBBLE");
    const sky::Vec3 c = w->mainCamera()->worldToScreen(bubble->position());
    return pic.bright({c.x - 170, c.y - 30}, {c.x + 170, c.y + 30}, 190);
  }
};

class LobbyMapImage : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sky::frontend::offscreenAvailable())
      GTEST_SKIP() << "no offscreen OpenGL on this machine (EGL)";
  }
};

}  // namespace

TEST_F(LobbyMapImage, FirstPageShowsOpenStagesStarsAndTheBriefing) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    MapShot s([&](PlayerData& p) {
      p.language = language;
      p.highestCleared = 2;
      p.starTotal = 4;
      p.normalStars[0][1] = 1;
      p.normalStars[2][1] = 1;
    });
    s.draw(("lobby_map_page0_" + code(language) + ".png").c_str());
    // Stages 1 to 3 are drawn as buttons; stage 4's place shows only its dim slot.
    for (const char* node : {"A_STAGE_1", "A_STAGE_2", "A_STAGE_3"}) {
      const uint8_t* p = s.pic.at(s.screen(node) + sky::Vec2(0, 22));
      EXPECT_GT(p[2], 110) << node << ": the button's blue face";
    }
    const uint8_t* slot = s.pic.at(s.screen("SLOT_4") + sky::Vec2(0, 22));
    EXPECT_LT(slot[2], 90) << "a locked stage is a dim slot";
    // Stars 1 and 3 of stage 1 are gold, 2 and 4 are empty.
    sky::GameObject* stars = s.w->find("A_STAGE_1")->findChild("STARS");
    for (int k = 1; k <= 4; ++k) {
      const sky::Vec3 c = s.w->mainCamera()->worldToScreen(
          stars->findChild("EMPTY_" + std::to_string(k))->position());
      EXPECT_EQ(s.pic.goldNear({c.x, c.y}), k == 1 || k == 3) << "star " << k;
    }
    EXPECT_GT(s.briefingPixels(), 40) << "the briefing text is drawn";
  }
}

TEST_F(LobbyMapImage, LastPageShowsTheFinalStagesAndTheBriefing) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    MapShot s([&](PlayerData& p) {
      p.language = language;
      p.highestCleared = 118;
      p.starTotal = 400;
      p.chosenStage = "A_STAGE_119";
      for (int n = 113; n <= 118; ++n) p.normalStars[0][static_cast<size_t>(n)] = 1;
    });
    s.draw(("lobby_map_page16_" + code(language) + ".png").c_str());
    for (const char* node : {"A_STAGE_113", "A_STAGE_119"}) {
      const uint8_t* p = s.pic.at(s.screen(node) + sky::Vec2(0, 22));
      EXPECT_GT(p[2], 110) << node;
    }
    EXPECT_NE(s.w->find("PAGE_DOWN"), nullptr);
    EXPECT_EQ(s.w->find("PAGE_UP"), nullptr) << "no page after the last";
    EXPECT_GT(s.briefingPixels(), 40);
  }
}

TEST_F(LobbyMapImage, ALockedAreaShowsItsStagesAndWhatOpensThem) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    MapShot s([&](PlayerData& p) {
      p.language = language;
      p.highestCleared = 2;
      p.starTotal = 4;
    });
    // A newcomer pages up into the second area and touches the locked stage 9.
    s.touch("PAGE_UP");
    s.touch("SLOT_9");
    s.draw(("lobby_map_locked_" + code(language) + ".png").c_str());
    const uint8_t* slot = s.pic.at(s.screen("SLOT_9") + sky::Vec2(0, 22));
    EXPECT_LT(slot[2], 90) << "the locked stage is a dim slot";
    EXPECT_GT(s.pic.bright({60, 300}, {520, 420}, 170), 40) << "the cover says what opens it";
  }
}
