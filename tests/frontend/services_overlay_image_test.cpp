// Pictures of the game services' overlays from the content templates: the advertisement card as
// it counts down, and the leaderboard with the player's row marked. Set SKY_SHOT_DIR to keep the
// PNGs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/platform/platform.h"
#include "frontend/frontend.h"
#include "game/services/ad_overlay.h"
#include "game/services/board_overlay.h"
#include "game/services/overlay_screens.h"

namespace {

using sky::Vec2;

constexpr int kW = 292, kH = 600;  // half the reference screen

struct Picture {
  std::vector<uint8_t> px;
  // Colour at reference-screen coordinates (origin bottom-left, 584 × 1200).
  sky::Vec3 at(Vec2 s) const {
    int x = std::clamp(static_cast<int>(s.x / 584.f * kW), 0, kW - 1);
    int y = std::clamp(kH - 1 - static_cast<int>(s.y / 1200.f * kH), 0, kH - 1);
    const uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
  }
};

// A scene with a bright stage behind the overlays, in English.
struct OverlayWorld {
  sky::World w;
  OverlayScreens screens{w};
  OverlayWorld() {
    static std::shared_ptr<sky::content::Library> lib =
        sky::content::loadLibrary(sky::defaultContentFolder());
    w.platform().log().setEcho(false);
    sky::content::install(w, lib);
    w.setLanguageSource([](const sky::World&) { return 1; });
    w.render().postProcessing = false;
    w.render().clearColor = {0.9f, 0.9f, 0.9f, 1};
    auto* cam = w.create("Main Camera");
    cam->setTag("MainCamera");
    cam->add<sky::Camera>();
    w.tick();
  }
  Picture draw(const char* name) {
    Picture p;
    EXPECT_TRUE(sky::frontend::renderOffscreen(w, kW, kH, p.px));
    if (const char* dir = std::getenv("SKY_SHOT_DIR"))
      sky::frontend::renderScreenshot(w, std::string(dir) + "/" + name + ".png", 584, 1200);
    return p;
  }
};

bool near(sky::Vec3 a, sky::Vec3 b, float tol = 0.08f) {
  return glm::all(glm::lessThan(glm::abs(a - b), sky::Vec3(tol)));
}

class OverlayImage : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sky::frontend::offscreenAvailable()) GTEST_SKIP() << "no offscreen OpenGL (EGL)";
  }
};

}  // namespace

TEST_F(OverlayImage, AdvertisementCardCountsDownOverADimmedScene) {
  OverlayWorld o;
  bool watched = false, closed = false;
  ASSERT_TRUE(o.screens.showAdCard(
      sky::AdKind::Rewarded, [&] { watched = true; }, [&] { closed = true; }));
  o.w.runSeconds(2.5f);
  Picture p = o.draw("services_ad_card");

  const sky::Vec3 navy{0.078f, 0.102f, 0.18f};
  // The stage behind is dimmed; the card is navy with its light edge.
  EXPECT_LT(p.at({20, 20}).x, 0.3f) << "dimmed";
  EXPECT_TRUE(near(p.at({292 - 225, 600}), navy)) << "card";
  EXPECT_GT(p.at({292 - 238, 600}).x, 0.8f) << "edge";
  // Half of the 5 s have run: the bar is gold on its left half and not on its right end.
  const sky::Vec3 gold{1.f, 0.824f, 0.29f};
  EXPECT_TRUE(near(p.at({292 - 150, 430}), gold)) << "bar, left";
  EXPECT_FALSE(near(p.at({292 + 190, 430}), gold)) << "bar, right";
  // Text is drawn on the card: the gold note and the white countdown.
  int bright = 0;
  for (float y = 465; y < 505; y += 2)
    for (float x = 200; x < 384; x += 2) bright += p.at({x, y}).x > 0.8f;
  EXPECT_GT(bright, 10) << "countdown digits";
  EXPECT_FALSE(watched);

  o.w.runSeconds(3.f);
  EXPECT_TRUE(watched);
  EXPECT_FALSE(closed);
}

TEST_F(OverlayImage, LeaderboardListsRanksAndMarksThePlayer) {
  OverlayWorld o;
  std::vector<sky::LeaderboardScore> rows;
  const char* names[] = {"Bob", "Ann", "Cid", "Dee"};
  for (int i = 0; i < 4; ++i)
    rows.push_back({i + 1, 9000 - i * 1500, std::string("local:") + names[i], names[i],
                    1700000000000LL + i * 86400000LL, ""});
  o.screens.showScores("board", rows, "local:Ann");
  o.w.tick();
  Picture p = o.draw("services_leaderboard");

  const sky::Vec3 navy{0.078f, 0.102f, 0.18f};
  EXPECT_TRUE(near(p.at({292 - 250, 300}), navy)) << "panel";
  // The player's row (the second, 64 px under the first at +300) carries the gold mark.
  const Vec2 second{292 - 10, 600 + 236};
  const Vec2 third{292 - 10, 600 + 172};
  EXPECT_GT(p.at(second).x - navy.x, 0.1f) << "marked";
  EXPECT_TRUE(near(p.at(third), navy)) << "not marked";
  int gold = 0;
  for (float x = 292 - 30; x < 292 + 80; x += 2) gold += p.at({x, 900}).y > 0.6f;
  EXPECT_GT(gold, 3) << "the first score in gold";
}

TEST_F(OverlayImage, LeaderboardSaysWhereTheLastRunStandsWithTheStageTabs) {
  for (int language : {1, 2}) {
    OverlayWorld o;
    if (language == 2) o.w.setLanguageSource([](const sky::World&) { return 2; });
    std::vector<sky::LeaderboardScore> rows;
    for (int i = 0; i < 10; ++i)
      rows.push_back({i + 1, 9000 - i * 500, "p" + std::to_string(i), "Pilot " + std::to_string(i),
                      1700000000000LL, ""});
    o.screens.showScores("board", rows, "p1");
    sky::GameObject* board = o.w.find("SERVICES_BOARD(Clone)");
    ASSERT_TRUE(board);
    sky::RunCheck check{sky::RunCheck::State::Refused, "A_STAGE_1", false, "7",
                        "the coins do not match (505 claimed, 5 flown)"};
    board->get<BoardOverlay>()->showRunCheck(check);
    o.w.tick();
    Picture p =
        o.draw(language == 1 ? "services_leaderboard_run_en" : "services_leaderboard_run_ja");
    // The verdict in gold under the last row, and the three tabs above the heading.
    int gold = 0;
    for (float y = 600 - 390; y < 600 - 330; y += 2)
      for (float x = 292 - 200; x < 292 + 200; x += 2) gold += p.at({x, y}).y > 0.6f;
    EXPECT_GT(gold, 3) << "verdict, language " << language;
    const sky::Vec3 navy{0.078f, 0.102f, 0.18f};
    for (float x : {292 - 165.f, 292.f, 292 + 165.f})
      EXPECT_FALSE(near(p.at({x - 60, 600 + 450}), navy)) << "tab at " << x;
  }
}
