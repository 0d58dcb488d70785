/*
 * Draws a beam as a line whose inner points are displaced anew on every tick while its texture
 * offset moves over a sheet of tiles. setUp() prepares the line, the offset table and the run
 * flag, and must come before updateTiling(), which loops for as long as run is true. start() does
 * both for the first activation and onEnable() for later ones; onDisable() hides the line and
 * clears run.
 */
#include "game/presentation/jittering_beam.h"

#include "engine/core/world.h"
#include "game/presentation/sorting_layers.h"

void JitteringBeam::fields(sky::FieldVisitor& v) {
  v.field("target", target);
  v.field("mat", mat);
  // Counts that divide the sheet and the tick.
  v.field("columns", columns, sky::FieldRange{1});
  v.field("rows", rows, sky::FieldRange{1});
  v.field("framesPerSecond", framesPerSecond, sky::FieldRange{1});
  v.field("randomize", randomize);
  v.field("points", points, sky::FieldRange{2});
  v.field("pointsDisplacement", pointsDisplacement);
  v.field("lineScale", lineScale);
  v.field("distanceBasedDisplacement", distanceBasedDisplacement);
  v.field("zDisplacement", zDisplacement);
  v.field("max", max);
  v.field("index_", index_);
  v.field("run", run);
  v.field("rend", rend);
  v.field("offsets", offsets);
  v.field("size_x", tileWidth);
  v.field("size_y", tileHeight);
}

void JitteringBeam::start() {
  started_ = true;
  setUp();
  startRoutine(&JitteringBeam::updateTiling);
}

void JitteringBeam::onEnable() {
  // The first activation is handled by start(), so only one tick routine runs.
  if (!started_ || !rend) return;
  rend->setEnabled(true);
  setUp();
  startRoutine(&JitteringBeam::updateTiling);
}

// Clearing run lets the tick loop end at its next test; setUp() sets it again on the next
// activation.
void JitteringBeam::onDisable() {
  if (sky::LineRenderer* r = rend.get()) r->setEnabled(false);
  run = false;
}

namespace {
// A world point in the space the line's positions are written in.
sky::Vec3 inLineSpace(const sky::LineRenderer& line, sky::Vec3 world) {
  return line.useWorldSpace ? world : line.object().inverseTransformPoint(world);
}
}  // namespace

void JitteringBeam::setUp() {
  max = columns * rows;
  if (!rend) rend = object().add<sky::LineRenderer>();
  sky::LineRenderer& line = *rend;
  line.texture = mat;
  // A line that does not have `points` points gets them, its ends on this object and target.
  if (line.positionCount() != points) {
    line.setPositionCount(points);
    line.positions.front() = inLineSpace(line, object().position());
    if (sky::GameObject* t = target.get()) line.positions.back() = inLineSpace(line, t->position());
  }
  tileWidth = 1.f / static_cast<float>(columns);
  tileHeight = 1.f / static_cast<float>(rows);
  offsets.resize(static_cast<size_t>(max));
  // Tiles are numbered along each row. With 2 columns and 8 rows, tile 5 is column 1, row 2, so
  // its offset is (0.5, 0.25).
  for (int32_t i = 0; i < max; ++i)
    offsets[static_cast<size_t>(i)] = {
        static_cast<float>(i % columns) / static_cast<float>(columns),
        static_cast<float>(i / columns) / static_cast<float>(rows)};
  run = true;
  line.sortingLayer = sortingLayerId("Foreground");
}

void JitteringBeam::jitter(sky::LineRenderer& line) {
  sky::GameObject* t = target.get();
  // With two points there is nothing between the ends to shake; without a target the line keeps
  // its last shape.
  if (!t || points <= 2) return;
  if (line.positionCount() != points) line.setPositionCount(points);
  const sky::Vec3 from = object().position(), to = t->position();
  // For a beam 10 long with displacement 0.1 and 5 points, m is 10 * 0.1 / 5 = 0.2, so each shaken
  // axis moves by up to 0.2 either way.
  const float m = distanceBasedDisplacement
                      ? sky::distance(from, to) * pointsDisplacement / static_cast<float>(points)
                      : pointsDisplacement;
  sky::Random& rnd = world().random();
  for (int32_t k = 1; k < points - 1; ++k) {
    // Each point starts again from the straight line, so the jitter does not build up over ticks.
    // With 5 points the inner ones sit at 1/4, 1/2 and 3/4 of the way.
    sky::Vec3 p = from + (to - from) * (static_cast<float>(k) / static_cast<float>(points - 1));
    p.x += rnd.range(-m, m);
    p.y += rnd.range(-m, m);
    if (zDisplacement) p.z += rnd.range(-m, m);
    line.positions[static_cast<size_t>(k)] = inLineSpace(line, p);
  }
}

sky::Routine JitteringBeam::updateTiling() {
  while (run) {
    // The index advances before it is used, so from 0 the first tick in turn shows tile 1; with 16
    // tiles, 16 wraps to 0.
    index_ += 1;
    if (index_ >= columns * rows) index_ = 0;
    if (sky::LineRenderer* line = rend.get()) {
      jitter(*line);
      // The random index relies on range() leaving out its upper bound, since offsets holds max
      // entries.
      if (randomize && !offsets.empty())
        line->textureOffset = offsets[static_cast<size_t>(world().random().range(0, max))];
      else
        line->textureOffset = {static_cast<float>(index_ % columns) / static_cast<float>(columns),
                               static_cast<float>(index_ / columns) / static_cast<float>(rows)};
      // Set on each tick, this replaces the layer that setUp() gave the line.
      line->sortingLayer = sortingLayerId("New Layer 2");
      line->sortingOrder = kBeamOrder;
    }
    co_await sky::wait(1.f / framesPerSecond);
  }
}

std::span<const sky::NamedRoutine<JitteringBeam>> JitteringBeam::routines() {
  static const sky::NamedRoutine<JitteringBeam> kList[] = {
      {"updateTiling", &JitteringBeam::updateTiling}};
  return kList;
}
