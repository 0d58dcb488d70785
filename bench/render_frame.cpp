// Frame cost of the renderer: 3000 shots and 200 meshes, with and without the GL submission; and
// a real stage (content models, effects, interface) in full play.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "frontend/frame.h"
#include "frontend/mesh_kit.h"
#include "frontend/offscreen.h"
#include "frontend/renderer.h"
#include "game/run/autopilot.h"
#include "game/run/stage_session.h"

namespace {

// A stage-like scene: camera from above, 3000 small shots, 200 craft-sized meshes, a bar, a text.
std::unique_ptr<sky::World> makeScene() {
  auto w = std::make_unique<sky::World>();
  w->platform().log().setEcho(false);
  auto* cam = w->create("Main Camera");
  cam->setTag("MainCamera");
  cam->add<sky::Camera>();
  cam->setPosition({0, 40, 0});
  cam->setRotation(sky::lookRotation({0, -1, 0}, {0, 0, 1}));
  for (int i = 0; i < 3000; ++i) {
    auto* shot = w->create("PP_MISSLE");
    auto* m = shot->add<sky::MeshRenderer>();
    m->mesh = i % 3 ? "sphere" : "quad";
    m->color = {1, 0.9f, 0.3f, 1};
    m->emission = {1, 0.6f, 0.1f, 1};
    shot->setPosition(
        {static_cast<float>(i % 60) * 0.4f - 12, 1, static_cast<float>(i / 60) * 0.5f - 12});
    shot->setLocalScale(sky::Vec3(0.3f));
  }
  const char* kit[] = {"box", "wedge", "cylinder", "cone"};
  for (int i = 0; i < 200; ++i) {
    auto* e = w->create("ENEMY");
    auto* m = e->add<sky::MeshRenderer>();
    m->mesh = kit[i % 4];
    m->color = {0.4f, 0.5f, 0.9f, 1};
    e->setPosition({static_cast<float>(i % 20) - 10, 0, static_cast<float>(i / 20) * 2 - 10});
  }
  auto* bar = w->create("BAR")->add<sky::UIImage>();
  bar->fillAmount = 0.5f;
  auto* text = w->create("SCORE")->add<sky::UIText>();
  text->text = "SCORE 1,234,567";
  w->tick();
  return w;
}

void BM_BuildFrame(benchmark::State& state) {
  auto w = makeScene();
  sky::gfx::ResourceTable res;
  sky::gfx::FontAtlas font;
  font.loadDefault();
  sky::gfx::FrameBuilder builder(res, font);
  sky::gfx::Frame frame;
  for (auto _ : state) {
    builder.build(*w, 584.f / 1200.f, frame);
    benchmark::DoNotOptimize(frame.instances.data());
  }
  state.counters["instances"] = static_cast<double>(frame.instances.size());
  state.counters["batches"] = static_cast<double>(frame.batches.size());
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

// Draws the world over and over on an offscreen context at the reference size; glFinish keeps
// frames from queueing, so wall time includes the (software) rasteriser while CPU time is the
// main thread's share.
void drawRepeatedly(benchmark::State& state, sky::World& w, const std::string& label) {
  sky::gfx::OffscreenContext ctx;
  std::string error;
  if (!ctx.create(&error)) {
    state.SkipWithError(("no offscreen GL: " + error).c_str());
    return;
  }
  sky::gfx::Renderer renderer(ctx.isEs());
  if (!renderer.init(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  sky::gfx::RenderTarget target;
  target.resize(584, 1200);
  renderer.render(w, target.framebuffer(), 584, 1200);  // warm: meshes, textures, glyphs
  glFinish();
  for (auto _ : state) {
    renderer.render(w, target.framebuffer(), 584, 1200);
    glFinish();
  }
  state.counters["drawCalls"] = renderer.stats().drawCalls;
  state.counters["instances"] = renderer.stats().instances;
  state.SetLabel(ctx.description() + label);
  target.release();
}

// Build plus GL submission of the shots scene, without and with post-processing.
void BM_BuildAndSubmit(benchmark::State& state) {
  auto w = makeScene();
  bool post = state.range(0) != 0;
  w->render().postProcessing = post;
  drawRepeatedly(state, *w, post ? " +post" : "");
}
BENCHMARK(BM_BuildAndSubmit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A stage flown by the autopilot for 25 s (enemies, shots, coins, effects on screen), then the
// frame built (first Arg 0) or built and drawn at the reference size (1) over and over. The second
// Arg is the stage: one per theme (meadow 5, coast 12, canyon 21, city 27, snow 29, volcano 38,
// night 43, clouds 53, space 58), 18 (the flooded town) and 62 (space, the station).
void BM_StageFrame(benchmark::State& state) {
  static std::shared_ptr<sky::content::Library> library =
      sky::content::loadLibrary(std::string(SKY_SOURCE_DIR) + "/content");
  sky::gfx::registerModels(library->meshes());
  sky::World w;
  w.platform().log().setEcho(false);
  sky::content::install(w, library);
  bootPersistentObjects(w, false);
  if (!w.loadSceneNow("A_STAGE_" + std::to_string(state.range(1)))) {
    state.SkipWithError("no stage");
    return;
  }
  Autopilot pilot;
  for (int i = 0; i < 90 * 25; ++i) {
    pilot.drive(w);
    w.tick();
  }
  if (state.range(0) == 0) {
    sky::gfx::ResourceTable res;
    sky::gfx::FontAtlas font;
    font.loadDefault();
    sky::gfx::FrameBuilder builder(res, font);
    sky::gfx::Frame frame;
    for (auto _ : state) {
      builder.build(w, 584.f / 1200.f, frame);
      benchmark::DoNotOptimize(frame.instances.data());
    }
    state.counters["instances"] = static_cast<double>(frame.instances.size());
    state.counters["batches"] = static_cast<double>(frame.batches.size());
    return;
  }
  drawRepeatedly(state, w, "");
}
BENCHMARK(BM_StageFrame)
    ->ArgsProduct({{0, 1}, {5, 12, 18, 21, 27, 29, 38, 43, 53, 58, 62}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
