// Backgrounds and stage effects: leapfrog and retiring pieces at the end volume, swinging pieces,
// texture-sheet animation, the jittering beam, the drop shadow of the stages that have one, the
// drawing layers by name, and the validator's check of the counts these pieces divide by.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/content/library.h"
#include "game/presentation/background_pieces.h"
#include "game/presentation/jittering_beam.h"
#include "game/presentation/stage_effects.h"
#include "game/presentation/tile_animation.h"
#include "tests/support/enemy_fixture.h"

namespace {

using namespace enemytest;

// A ring of four 10-long tiles whose trigger strips sit at their far edges, and an end volume
// sweeping forward at 10 units per second: the ring keeps covering the ground ahead of it.
TEST(Backgrounds, LeapfrogRingNeverRunsOutAndRetiredPiecesStayBehind) {
  sky::World w{quietConfig()};
  std::vector<sky::GameObject*> tiles;
  w.beginLoad();
  for (int t = 0; t < 4; ++t) {
    sky::GameObject* tile = w.create("TILE_" + std::to_string(t));
    tile->setPosition({0, 0, t * 10.f});
    auto* strip = tile->add<sky::BoxCollider>();
    strip->center = {0, 0, 5};
    strip->size = {4, 1, 0.2f};
    tile->add<LeapfrogTile>()->jumpDistance = 40;
    tiles.push_back(tile);
  }
  sky::GameObject* rock = volume(w, "ROCK", "Untagged", {0, 0, 12});
  rock->add<RetireAtEnd>();
  w.endLoad();
  sky::GameObject* end = volume(w, "EP_END", "EP_END", {0, 0, -2}, {40, 4, 1});
  // A volume of another tag passes without effect.
  volume(w, "OTHER", "EP_START", {0, 0, 5}, {40, 4, 1});
  for (int i = 0; i < 900; ++i) {  // 10 s: the end volume travels 100
    end->translate({0, 0, 10 * sky::kFrameTick}, sky::Space::World);
    w.tick();
    const float at = end->position().z;
    // Every tile lies ahead of the end volume's last trigger, and the ring covers 30 ahead of it.
    float lowest = 1e9f, highest = -1e9f;
    for (sky::GameObject* t : tiles) {
      lowest = std::min(lowest, t->position().z);
      highest = std::max(highest, t->position().z);
    }
    ASSERT_GT(lowest + 5, at - 1) << "a tile was left behind at " << i;
    ASSERT_GE(highest + 5, at + 30) << "the ring ran out at " << i;
    if (at > 13) {
      EXPECT_FALSE(rock->activeSelf());
    }
  }
  EXPECT_NEAR(tiles[0]->position().z, 120, 1e-3) << "jumped three times, by 40 each";
}

TEST(Backgrounds, LeapfrogTileDriftsBackWhileMoveOn) {
  sky::World w{quietConfig()};
  w.beginLoad();
  sky::GameObject* tile = w.create("TILE");
  auto* r = tile->add<LeapfrogTile>();
  r->driftSpeed = 2;
  w.endLoad();
  runGame(w, 1.f);
  EXPECT_EQ(tile->position().z, 0);
  r->drifting = true;
  runGame(w, 1.f);
  EXPECT_NEAR(tile->position().z, -2, 0.05);
}

TEST(Backgrounds, SwingingPieceHeadsForEachEndInTurn) {
  sky::World w{quietConfig()};
  w.beginLoad();
  sky::GameObject* a = w.create("TP1");
  sky::GameObject* b = w.create("TP2");
  b->setPosition({4, 0, 0});
  sky::GameObject* piece = w.create("PIECE");
  auto* m = w.create("SWING")->add<SwingingPiece>();
  m->speed = 4;
  m->mover = piece;
  m->restPoint = a;
  m->outPoint = b;
  m->restTime = 1;
  m->outTime = 2;
  m->backTime = 1;
  m->outAgainTime = 0.5f;
  w.endLoad();
  // At 1 s it swings out and reaches TP2 after 1 s more, where it hovers until 3 s; back at 4 s;
  // out again for 0.5 s (2 units); back to TP1, and the cycle starts over at 5.5 s.
  const struct {
    float at;
    bool up;
    float x;
  } samples[] = {{0.9f, false, 0},   {1.5f, true, 2},  {2.8f, true, 4}, {3.5f, false, 2},
                 {4.3f, true, 1.2f}, {5.2f, false, 0}, {6.0f, true, 2}};
  float now = 0;
  for (const auto& s : samples) {
    runGame(w, s.at - now);
    now = s.at;
    EXPECT_EQ(m->headingOut, s.up) << "at " << s.at;
    EXPECT_NEAR(piece->position().x, s.x, 0.1) << "at " << s.at;
  }
}

// The sheet's tile on screen: column and row (from the top) of the mesh's texture placement.
sky::Vec2 tileOf(const sky::MeshRenderer& m, int tileX, int tileY) {
  const float col = m.textureOffset.x * static_cast<float>(tileX);
  const float rowFromBottom = m.textureOffset.y * static_cast<float>(tileY);
  return {std::round(col), std::round(static_cast<float>(tileY - 1) - rowFromBottom)};
}

TEST(Backgrounds, TileAnimationRunsLeftToRightThenDownAndStopsOnTheLast) {
  sky::World w{quietConfig()};
  w.beginLoad();
  sky::GameObject* o = w.create("SHEET");
  auto* mesh = o->add<sky::MeshRenderer>();
  auto* anim = o->add<TileAnimation>();
  anim->tileX = 4;
  anim->tileY = 2;
  anim->maxTileCount = 8;
  anim->frame = 9;  // one tile every 10 frames
  w.endLoad();
  w.tick();
  EXPECT_EQ(mesh->textureScale, sky::Vec2(0.25f, 0.5f));
  EXPECT_EQ(tileOf(*mesh, 4, 2), sky::Vec2(0, 0)) << "starts on the top-left tile";
  const sky::Vec2 order[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}};
  for (const sky::Vec2& expected : order) {
    w.run(10);
    EXPECT_EQ(tileOf(*mesh, 4, 2), expected);
  }
  EXPECT_EQ(anim->tileIndex, 8);
  w.run(40);
  EXPECT_EQ(tileOf(*mesh, 4, 2), sky::Vec2(3, 1)) << "without loop the last tile stays";

  // With loop it starts over; switched off and on it rewinds.
  anim->loop = true;
  o->setActive(false);
  o->setActive(true);
  w.run(10 * 9);
  EXPECT_EQ(tileOf(*mesh, 4, 2), sky::Vec2(0, 0));
  o->setActive(false);
  w.run(50);
  EXPECT_EQ(tileOf(*mesh, 4, 2), sky::Vec2(0, 0)) << "nothing runs while switched off";
}

// Rows are counted in whole numbers for sheets whose width has no exact float reciprocal.
TEST(Backgrounds, TileAnimationRowsOfOddSheetWidths) {
  for (int32_t tileX : {3, 7, 10, 11}) {
    sky::World w{quietConfig()};
    w.beginLoad();
    sky::GameObject* o = w.create("SHEET");
    auto* mesh = o->add<sky::MeshRenderer>();
    auto* anim = o->add<TileAnimation>();
    anim->tileX = tileX;
    anim->tileY = 4;
    anim->maxTileCount = tileX * 4;
    anim->frame = 90;
    w.endLoad();
    for (int32_t i = 0; i < tileX * 4; ++i) {
      w.tick();
      EXPECT_EQ(tileOf(*mesh, tileX, 4), sky::Vec2(i % tileX, i / tileX)) << tileX << " " << i;
    }
  }
}

class Beam : public ::testing::Test {
 protected:
  JitteringBeam* build(int32_t points) {
    w.beginLoad();
    sky::GameObject* far = w.create("FAR");
    far->setPosition({0, 0, 10});
    o = w.create("BEAM");
    beam = o->add<JitteringBeam>();
    beam->target = far;
    beam->points = points;
    beam->mat = "sheet_beam";
    beam->pointsDisplacement = 1;
    w.endLoad();
    return beam;
  }
  sky::World w{quietConfig()};
  sky::GameObject* o = nullptr;
  JitteringBeam* beam = nullptr;
};

TEST_F(Beam, TwoPointsOnlyAnimateTheSheet) {
  build(2);
  w.tick();
  sky::LineRenderer* line = beam->rend.get();
  ASSERT_NE(line, nullptr) << "a line is added when none is set";
  EXPECT_EQ(line->texture, "sheet_beam");
  EXPECT_EQ(beam->max, 16);
  ASSERT_EQ(line->positionCount(), 2);
  const std::vector<sky::Vec3> ends = line->positions;
  EXPECT_EQ(ends[1], sky::Vec3(0, 0, 10));
  // The tiles in turn, one per tick, from the second: column first, then row.
  std::vector<sky::Vec2> seen{line->textureOffset};
  for (int i = 0; i < 400 && seen.size() < 18; ++i) {
    w.tick();
    if (line->textureOffset != seen.back()) seen.push_back(line->textureOffset);
    ASSERT_EQ(line->positions, ends) << "the line is not bent";
  }
  ASSERT_EQ(seen.size(), 18u);
  for (size_t k = 0; k < seen.size(); ++k) {
    const int tile = static_cast<int>((k + 1) % 16);
    EXPECT_EQ(seen[k], sky::Vec2((tile % 2) * 0.5f, (tile / 2) * 0.125f)) << k;
  }
  EXPECT_EQ(line->sortingOrder, kBeamOrder);
  EXPECT_EQ(line->sortingLayer, 2);
}

TEST_F(Beam, InnerPointsJitterWithinTheirReachAndTheEndsStay) {
  build(5);
  w.tick();
  sky::LineRenderer* line = beam->rend.get();
  const float reach = 10.f * 1.f / 5.f;  // distance × displacement ÷ points
  bool moved = false;
  std::vector<sky::Vec3> last = line->positions;
  for (int i = 0; i < 30; ++i) {
    w.run(9);
    ASSERT_EQ(line->positionCount(), 5);
    EXPECT_EQ(line->positions.front(), sky::Vec3(0));
    EXPECT_EQ(line->positions.back(), sky::Vec3(0, 0, 10));
    for (int k = 1; k < 4; ++k) {
      const sky::Vec3 p = line->positions[static_cast<size_t>(k)];
      EXPECT_LE(std::abs(p.x), reach);
      EXPECT_LE(std::abs(p.y), reach);
      EXPECT_FLOAT_EQ(p.z, 2.5f * static_cast<float>(k)) << "no depth jitter unless asked";
    }
    moved = moved || line->positions != last;
    last = line->positions;
  }
  EXPECT_TRUE(moved);
  // Switched off, the line goes and the ticks stop; back on, both come back.
  o->setActive(false);
  EXPECT_FALSE(beam->run);
  o->setActive(true);
  EXPECT_TRUE(line->enabled());
  EXPECT_EQ(beam->routineCount("updateTiling"), 1);
}

TEST(StageEffects, DropShadowStaysOnStageFourAndGoesOnStageFortyOne) {
  for (const char* stage : {"4", "41", "3", "34", "LOBBY"}) {
    sky::World w{quietConfig()};
    StageContext* lv = addStage(w, 0);
    lv->stageScene = stage;
    w.beginLoad();
    sky::GameObject* shadow = w.create("SHADOW");
    shadow->add<DropShadow>();
    w.endLoad();
    w.tick();
    const bool kept = std::string(stage) == "4" || std::string(stage) == "LOBBY";
    EXPECT_EQ(shadow->activeSelf(), kept) << "stage " << stage;
  }
}

TEST(StageEffects, MeshIsPinnedToItsNamedLayer) {
  sky::World w{quietConfig()};
  w.platform().log().setEcho(false);
  w.beginLoad();
  sky::GameObject* o = w.create("PIECE");
  auto* mesh = o->add<sky::MeshRenderer>();
  auto* pin = o->add<MeshSortingLayer>();
  pin->sortingLayerName = "Foreground";
  pin->sortingOrder = 7;
  sky::GameObject* odd = w.create("ODD");
  auto* oddMesh = odd->add<sky::MeshRenderer>();
  oddMesh->sortingLayer = 3;
  odd->add<MeshSortingLayer>()->sortingLayerName = "Nowhere";
  w.endLoad();
  w.tick();
  EXPECT_EQ(mesh->sortingLayer, 1);
  EXPECT_EQ(mesh->sortingOrder, 7);
  mesh->sortingOrder = 0;
  w.tick();
  EXPECT_EQ(mesh->sortingOrder, 7) << "held every frame";
  EXPECT_EQ(oddMesh->sortingLayer, 0);
  EXPECT_TRUE(w.platform().log().contains("drawing layer \"Nowhere\" is unknown"));
}

// Counts the pieces divide by or loop over must be at least 1: a zero is an error naming the file,
// the object and the field.
TEST(StageEffects, ValidatorRejectsCountsOfZero) {
  const struct {
    const char* component;
    const char* field;
  } cases[] = {{"TileAnimation", "tileX"},        {"TileAnimation", "tileY"},
               {"TileAnimation", "frame"},        {"TileAnimation", "maxTileCount"},
               {"UV_MOVE_00", "columns"},         {"UV_MOVE_00", "rows"},
               {"UV_MOVE_00", "framesPerSecond"}, {"ZZ_BOSS_1", "BOSS_ENERGE"}};
  for (const auto& c : cases) {
    auto lib = std::make_shared<sky::content::Library>();
    const std::string text =
        std::string(R"({"scene": "S", "objects": [{"name": "A", "components": {")") + c.component +
        R"(": {")" + c.field + R"(": 0}}}]})";
    lib->addFile("scenes/s.json", text);
    sky::content::Diagnostics all;
    lib->validateAll(all);
    bool found = false;
    for (const sky::content::ContentError& e : all.errors())
      found = found || (e.file == "scenes/s.json" && e.path == "A" &&
                        e.field == std::string(c.component) + "." + c.field &&
                        e.message.find("at least 1") != std::string::npos);
    std::ostringstream got;
    all.print(got);
    EXPECT_TRUE(found) << c.component << "." << c.field << ":\n" << got.str();
  }
}

}  // namespace
