// The shipped stages' backgrounds and enemy movers: every stage carries its theme's background
// with the stage table's ground colours, the drop shadow follows the stages drawn without one,
// and the stages the pilot is checked on hold every movement and background behaviour.
#include <gtest/gtest.h>

#include <set>

#include "engine/display/display.h"
#include "game/presentation/background_pieces.h"
#include "game/presentation/sky_settings.h"
#include "game/presentation/tile_animation.h"
#include "tests/support/campaign_fixture.h"

using namespace stages;

namespace {
/// Sky colour of each page of seven stages: the themes of the campaign plan, their palettes.
uint32_t skyOf(int stage) {
  enum : uint32_t {
    kMeadow = 0x9cc8e8,
    kCoast = 0xa8d8f0,
    kCanyon = 0xe8c090,
    kCity = 0xb0b8c8,
    kSnow = 0xe8f0f8,
    kVolcano = 0x402020,
    kNight = 0x0a0c18,
    kClouds = 0x7fb0e8,
    kSpace = 0x000000
  };
  static const uint32_t kPages[] = {kMeadow, kCoast,  kCanyon,  kCity,   kSnow,  kVolcano,
                                    kNight,  kClouds, kSpace,   kMeadow, kCoast, kCanyon,
                                    kCity,   kSnow,   kVolcano, kNight,  kSpace};
  return kPages[(stage - 1) / 7];
}

uint32_t hexOf(sky::Color c) {
  auto byte = [](float f) { return static_cast<uint32_t>(f * 255.f + 0.5f); };
  return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}
}  // namespace

TEST(StageBackgrounds, EachStageHasItsThemesGroundSkyAndShadowRule) {
  const std::set<int> noShadow = {3, 8, 13, 23, 25, 30, 32, 33, 34, 41};
  std::string previous;
  for (int n = 1; n <= 119; ++n) {
    SCOPED_TRACE(n);
    StageWorld s;
    ASSERT_TRUE(s.load("A_STAGE_" + std::to_string(n)));
    s.world->run(3);
    sky::World& w = *s.world;
    sky::GameObject* bg = findAny(w, "BACKGROUND");
    ASSERT_NE(bg, nullptr);
    // The sky is the theme's, and the fog fades into it.
    auto* sky = bg->get<SkySettings>();
    ASSERT_NE(sky, nullptr);
    // The sky is the theme's in daylight; the stage's light may tint it.
    EXPECT_EQ(hexOf(w.render().clearColor), hexOf(sky->clearColor));
    if (n == 1 || n == 15 || n == 22) {
      EXPECT_EQ(hexOf(w.render().clearColor), skyOf(n));
    }
    EXPECT_TRUE(w.render().fog);
    EXPECT_EQ(w.render().fogColor, w.render().clearColor);
    EXPECT_EQ(countActive<LeapfrogTile>(*bg), 4) << "a ring of four leapfrog tiles";
    sky::GameObject* shadow = findAny(w, "SHADOW");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->activeSelf(), noShadow.count(n) == 0);
    // Every tile shows one and the same look, left out of the state hash; the next stage
    // differs in its look or its light.
    std::string shown;
    for (int t = 0; t < 4; ++t) {
      sky::GameObject* relief = bg->findChild("GROUND/TILE_" + std::to_string(t) + "/RELIEF");
      ASSERT_NE(relief, nullptr);
      EXPECT_TRUE(relief->presentationOnly());
      std::string on;
      for (sky::GameObject* c : relief->children())
        if (c->activeSelf()) on += c->name();
      EXPECT_FALSE(on.empty());
      if (t == 0) shown = on;
      EXPECT_EQ(on, shown) << "tile " << t;
    }
    const std::string look = shown + "/" + std::to_string(hexOf(sky->clearColor));
    EXPECT_NE(look, previous) << "stage " << n << " looks like the one before it";
    previous = look;
  }
}

// The ground takes the stage table's colour on every tile of the ring, and its path runs on
// through the tile borders: tiles meet without a seam.
TEST(StageBackgrounds, GroundTakesTheTablesColourAndRunsOnAcrossTheTiles) {
  StageWorld s;
  ASSERT_TRUE(s.load("A_STAGE_1"));
  sky::World& w = *s.world;
  sky::GameObject* ground = findAny(w, "BACKGROUND")->findChild("GROUND");
  const sky::Color g{0x2f / 255.f, 0x5f / 255.f, 0x3a / 255.f, 1};
  for (int t = 0; t < 4; ++t) {
    sky::GameObject* tile = ground->findChild("TILE_" + std::to_string(t));
    auto* floor = tile->findChild("FLOOR")->get<sky::MeshRenderer>();
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->color, g) << t;
    const char* path = "RELIEF/farm/FARM/PATH";  // stage 1 is the farm look
    ASSERT_NE(tile->findChild(path), nullptr) << t;
    EXPECT_EQ(tile->findChild(path)->localPosition(),
              ground->findChild(std::string("TILE_0/") + path)->localPosition())
        << t;
  }
  // The grass sheets lie end to end and step through their frames together.
  std::vector<TileAnimation*> grass;
  ground->getAllInChildren(grass, true);
  ASSERT_EQ(grass.size(), 8u);
  for (TileAnimation* g : grass) EXPECT_EQ(g->frame, grass.front()->frame) << g->object().name();
}

// Stages 1, 11, 12 and 13 are the ones the pilot clears in the end-to-end runs; between them
// they use every movement and background behaviour.
TEST(StageBackgrounds, PilotStagesHoldEveryMoverAndBackgroundBehaviour) {
  const char* kClasses[] = {
      "Z_RANDOM_TR", "Z_RANDOM_TR2",  "EP_003",     "EP_003_ASS", "EP_002",
      "EP02_asiist", "EP_assistant",  "EP_WAIT",    "EP_RED",     "ZZ_BOSS",
      "ZZ_BOSS_1",   "ZZ_BOSS_ARR",   "Z_RETURN",   "Z_PP_FLLOW", "Z_ROTATE",
      "EP_LOOKAT",   "Z_FORNT",       "Z_COLSIZE",  "BG_HIDE",    "BG_RETURN",
      "BG_MOVE",     "TileAnimation", "UV_MOVE_00", "SHADOW",     "SortingLayerInMeshRenderer"};
  std::set<std::string> seen;
  for (const char* scene : {"A_STAGE_1", "A_STAGE_11", "A_STAGE_12", "A_STAGE_13"}) {
    StageWorld s;
    ASSERT_TRUE(s.load(scene));
    for (sky::GameObject* o : allObjects(*s.world))
      for (sky::Component* c : o->components()) seen.insert(c->typeName());
  }
  // The guided missiles' halt rides on the missile templates the kill-count stages release.
  {
    StageWorld s;
    sky::Template* t = s.world->findTemplate("ZZ_MISSILE");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->root()->findChild("NOSE"), nullptr);
    for (sky::Component* c : t->root()->findChild("NOSE")->components()) seen.insert(c->typeName());
  }
  for (const char* c : kClasses) EXPECT_TRUE(seen.count(c)) << c;
  EXPECT_TRUE(seen.count("Z_PP_STOP"));
}
