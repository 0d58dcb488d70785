// Building a frame from the display components: what is drawn, in which batches and order.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "frontend/frame.h"

using namespace sky;
using namespace sky::gfx;

namespace {

// Shared fixture of the tests below. The builder is constructed from `res` and `font`, so both
// must stay declared before it. One `Frame` is reused: every reference that `build()` returns
// points at the same object, and a later build changes what an earlier reference shows.
struct Scene {
  World w;
  ResourceTable res;
  FontAtlas font;
  FrameBuilder builder{res, font};
  Frame frame;
  // The result of `loadDefault()` is not checked here, so a machine without the font still runs
  // the mesh and image tests; tests that count or measure glyphs ask `font.loaded()` first.
  Scene() {
    w.platform().log().setEcho(false);
    font.loadDefault();
    auto* cam = w.create("Main Camera");
    cam->add<Camera>();
    cam->setPosition({0, 20, 0});
    cam->setRotation(lookRotation({0, -1, 0}, {0, 0, 1}));
  }
  MeshRenderer* mesh(const char* name, std::string kit, Color c = {1, 1, 1, 1}) {
    auto* o = w.create(name);
    auto* m = o->add<MeshRenderer>();
    m->mesh = std::move(kit);
    m->color = c;
    return m;
  }
  // Ticks the world once before building, at the aspect of the 584 × 1200 reference screen. A test
  // that must not advance time calls the builder directly instead.
  Frame& build() {
    w.tick();
    builder.build(w, 584.f / 1200.f, frame);
    return frame;
  }
};

}  // namespace

TEST(FrameBuilder, ThousandsOfShotsShareOneBatch) {
  Scene s;
  // Integer division lays the shots out in rows of 50, x 0 to 49 and z 0 to 59. The last one, i =
  // 2999, lands on (49, 0, 59), the place looked for in the instances below.
  for (int i = 0; i < 3000; ++i)
    s.mesh("SHOT", "sphere", {1, 1, 0, 1})
        ->object()
        .setPosition({static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
  for (int i = 0; i < 200; ++i) s.mesh("ENEMY", i % 2 ? "box" : "wedge");
  Frame& f = s.build();
  ASSERT_EQ(f.instances.size(), 3200u);
  // One batch per mesh kind: sphere, box and wedge.
  EXPECT_EQ(f.batches.size(), 3u);
  uint32_t total = 0;
  for (const Batch& b : f.batches) total += b.count;
  EXPECT_EQ(total, 3200u);
  // Instances keep their placement.
  bool found = false;
  for (const Instance& i : f.instances) found |= i.model[3] == Vec4(49, 0, 59, 1);
  EXPECT_TRUE(found);
}

TEST(FrameBuilder, SortingLayerAndOrderDecideTheDrawingSequence) {
  Scene s;
  auto* top = s.mesh("TOP", "box");
  // The layer outranks the order: TOP keeps its default order and is still expected after LATE
  // with its order of 5.
  top->sortingLayer = 2;
  auto* late = s.mesh("LATE", "box");
  late->sortingOrder = 5;
  auto* glass = s.mesh("GLASS", "box", {1, 1, 1, 0.5f});
  auto* plain = s.mesh("PLAIN", "box");
  auto* first = s.mesh("FIRST", "box");
  first->sortingOrder = -3;
  // The test recognises objects by their matrices, so each needs a place of its own. TOP, GLASS
  // and PLAIN have the same order and would coincide, hence the two moves that follow.
  for (auto* m : {top, late, glass, plain, first})
    m->object().setPosition({static_cast<float>(m->sortingOrder), 0, 0});
  top->object().setPosition({9, 0, 0});
  glass->object().setPosition({7, 0, 0});
  Frame& f = s.build();
  // Order first, then within one order the opaque before the see-through, then the layer.
  const MeshRenderer* expected[] = {first, plain, glass, late, top};
  // All five use the same mesh, yet none may merge, since merging would lose the sequence. It also
  // lets batch i stand for exactly one object.
  ASSERT_EQ(f.batches.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(expected[i]->object().name());
    EXPECT_EQ(f.instances[f.batches[i].first].model, expected[i]->object().localToWorld());
    EXPECT_EQ(f.batches[i].transparent, expected[i] == glass);
  }
}

TEST(FrameBuilder, SkipsInactiveDisabledAndUnknownDrawables) {
  Scene s;
  s.mesh("OFF", "box")->object().setActive(false);
  s.mesh("DISABLED", "box")->setEnabled(false);
  // The child itself stays active; only its parent is switched off, which must be enough to hide
  // it.
  auto* parent = s.w.create("PARENT");
  auto* child = s.w.create("CHILD", parent);
  child->add<MeshRenderer>();
  parent->setActive(false);
  s.mesh("BAD", "teapot");
  // Two renderers with the same bad name over two builds give four chances to report it; one log
  // line is allowed.
  s.mesh("BAD2", "teapot");
  s.mesh("OK", "cone");
  Frame& f = s.build();
  EXPECT_EQ(f.instances.size(), 1u);
  // The unknown mesh is reported once, not every frame.
  s.build();
  int lines = 0;
  for (const std::string& l : s.w.platform().log().lines())
    lines += l.find("teapot") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
}

TEST(FrameBuilder, TextureOffsetsLinesParticlesAndWorldText) {
  Scene s;
  auto* ground = s.mesh("GROUND", "quad");
  ground->textureOffset = {0.25f, 0.5f};
  ground->textureScale = {4, 8};
  auto* lineObj = s.w.create("LINE");
  auto* line = lineObj->add<LineRenderer>();
  line->positions = {{-5, 0, 0}, {0, 0, 0}, {5, 0, 0}};
  line->widthCurve = {0, 2};
  auto* fx = s.w.create("FX");
  auto* ps = fx->add<ParticleSystem>();
  ps->burst = 10;
  auto* label = s.w.create("LABEL");
  label->add<TextMesh>()->text = "AB C";
  Frame& f = s.build();

  const Instance* g = nullptr;
  int particles = 0, glyphs = 0;
  for (const Batch& b : f.batches) {
    // The ground is the only mesh in the scene, so the lit batch must be its own.
    if (b.pipeline == Pipeline::Lit) g = &f.instances[b.first];
    if (b.pipeline == Pipeline::Particle) particles += static_cast<int>(b.count);
    if (b.pipeline == Pipeline::Text) glyphs += static_cast<int>(b.count);
  }
  ASSERT_NE(g, nullptr);
  // Scale comes in the first two components, offset in the last two.
  EXPECT_EQ(g->uvTransform, Vec4(4, 8, 0.25f, 0.5f));
  EXPECT_EQ(particles, ps->isPlaying() ? 10 : 0);
  // Together with the line before, this also demands that the system is still playing after one
  // tick.
  EXPECT_EQ(particles, 10);
  if (s.font.loaded()) {
    EXPECT_EQ(glyphs, 3) << "the space has no quad";
  }
  // The line: two segments of two triangles; the width grows along it (0 at the start).
  ASSERT_EQ(f.lineVertices.size(), 12u);
  // Vertices 0 and 1 are the two edges of the line at its first point, 9 and 11 those at its last,
  // so their distances are the widths there.
  float startWidth = glm::length(f.lineVertices[1].position - f.lineVertices[0].position);
  float endWidth = glm::length(f.lineVertices[11].position - f.lineVertices[9].position);
  EXPECT_NEAR(startWidth, 0.f, 1e-4f);
  EXPECT_NEAR(endWidth, 2.f, 1e-3f);
  // Particles end with their lifetime.
  s.w.runSeconds(ps->duration + ps->lifetime + 0.1f);
  s.builder.build(s.w, 0.5f, s.frame);
  for (const Batch& b : s.frame.batches) EXPECT_NE(b.pipeline, Pipeline::Particle);
}

TEST(FrameBuilder, InterfaceElementsFollowSortingOrderThenSceneOrder) {
  Scene s;
  auto ui = [&](const char* name, int order, Vec2 anchor) {
    auto* img = s.w.create(name)->add<UIImage>();
    img->sortingOrder = order;
    img->rect.anchor = anchor;
    img->rect.size = {100, 50};
    return img;
  };
  // B is created before A but has the higher order, so it comes later; B and C tie and keep their
  // order of creation. GONE has a fill of 0 and yields no quad at all.
  ui("B", 1, {0, 0});
  ui("A", 0, {1, 1});
  ui("C", 1, {0.5f, 0.5f})->fillAmount = 0.25f;
  ui("GONE", 0, {0, 0})->fillAmount = 0;
  Frame& f = s.build();
  ASSERT_EQ(f.ui.size(), 3u);
  // A (order 0) at the top-right corner of the 584 × 1200 screen, then B, then C.
  EXPECT_EQ(f.ui[0].rect, Vec4(584 - 50, 1200 - 25, 100, 50));
  EXPECT_EQ(f.ui[1].rect, Vec4(-50, -25, 100, 50));
  EXPECT_FLOAT_EQ(f.ui[2].params.y, 0.25f);
  EXPECT_EQ(f.uiBatches.size(), 1u) << "same texture: one draw";
}

TEST(FrameBuilder, NoCameraDrawsOnlyTheInterface) {
  // `Scene` is not used because its constructor creates a camera.
  World w;
  ResourceTable res;
  FontAtlas font;
  FrameBuilder b(res, font);
  Frame f;
  w.create("M")->add<MeshRenderer>();
  w.create("U")->add<UIImage>();
  w.tick();
  b.build(w, 0.5f, f);
  EXPECT_FALSE(f.hasCamera);
  EXPECT_TRUE(f.instances.empty());
  EXPECT_EQ(f.ui.size(), 1u);
}

TEST(FrameBuilder, NineSlicedImagesKeepTheirCornersAndShortenWhenFilled) {
  Scene s;
  auto* img = s.w.create("BAR")->add<UIImage>();
  img->rect = {{0, 0}, {100, 50}, {200, 40}};  // spans x 0 … 200, y 30 … 70
  img->slice = 0.25f;
  img->sliceSize = 16;
  Frame& f = s.build();
  // Quads run row by row from the bottom left, so 0 is a corner, 4 the middle and 8 the top right
  // corner. The middle is what the corners leave: 200 - 2 × 16 = 168 by 40 - 2 × 16 = 8.
  ASSERT_EQ(f.ui.size(), 9u);
  EXPECT_EQ(f.ui[0].rect, Vec4(0, 30, 16, 16)) << "bottom-left corner at its own size";
  EXPECT_EQ(f.ui[0].uvRect, Vec4(0, 0, 0.25f, 0.25f));
  EXPECT_EQ(f.ui[4].rect, Vec4(16, 46, 168, 8)) << "the middle stretches";
  EXPECT_EQ(f.ui[8].rect, Vec4(184, 54, 16, 16));
  // A fill of a quarter: the bar is a quarter as long, with the same round ends.
  img->fillAmount = 0.25f;
  Frame& g = s.build();
  ASSERT_EQ(g.ui.size(), 9u);
  // A quarter of 200 is 50, and the right corner keeps its 16, so it starts at 34.
  EXPECT_EQ(g.ui[8].rect, Vec4(34, 54, 16, 16));
  EXPECT_FLOAT_EQ(g.ui[4].params.y, 1.f) << "not cut as well";
}

TEST(FrameBuilder, OverlayMeshesAndTheInterfaceAboveThemComeLast) {
  Scene s;
  s.mesh("STAGE", "box");
  s.mesh("ON_PANEL", "box")->sortingLayer = kInterfaceSortingLayer;
  s.w.create("PANEL")->add<UIImage>()->sortingOrder = 40;
  s.w.create("BLACK")->add<UIImage>()->sortingOrder = kAboveInterfaceMeshesOrder;
  Frame& f = s.build();
  ASSERT_EQ(f.batches.size(), 2u);
  EXPECT_EQ(f.overlayBatch, 1u) << "the panel's mesh is drawn after the interface";
  // Both are plain images, which would otherwise share one draw; the split is what lets the mesh
  // come between them.
  ASSERT_EQ(f.uiBatches.size(), 2u);
  EXPECT_EQ(f.uiOverlayBatch, 1u) << "the black screen is drawn over that mesh";
}

TEST(FrameBuilder, ALargerTextSizeNeverEndsSmallerThanTheUsualOne) {
  Scene s;
  if (!s.font.loaded()) GTEST_SKIP() << "no font";
  std::vector<TextPlacement> placed;
  s.builder.recordTexts(&placed);
  auto* t = s.w.create("LINE")->add<UIText>();
  t->text = "Clear stage five to unlock a craft";
  t->fontSize = 20;
  t->rect.size = {1000, 30};
  auto drawnAt = [&](float scale) {
    s.w.render().textScale = scale;
    // Cleared before each build, so entry 0 belongs to this one. When nothing was placed the
    // result is 0, which fails the checks instead of reading an empty list.
    placed.clear();
    s.build();
    return placed.empty() ? 0.f : placed[0].fontSize;
  };
  ASSERT_FLOAT_EQ(drawnAt(1.f), 20.f);
  // Measured in the wide box at scale 1, before the next call clears the list.
  const float width = placed[0].inkMax.x - placed[0].inkMin.x;
  // Room for a little more than one usual line: the usual size fits, the larger one would wrap.
  t->rect.size = {width * 1.15f, 36};
  EXPECT_FLOAT_EQ(drawnAt(1.f), 20.f);
  // At 1.3 the line would need about 1.3 times its usual width but has only 1.15, so the size may
  // grow less than asked, though never drop below 20.
  EXPECT_GE(drawnAt(1.3f), 20.f);
  // A short text in the same box still grows.
  t->text = "Clear";
  // Width no longer limits this text; the full enlargement would be 20 × 1.3 = 26.
  EXPECT_GT(drawnAt(1.3f), 22.f);
}
