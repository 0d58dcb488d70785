#include "app/watch.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>

#include "app/setup.h"
#include "engine/core/world.h"

namespace sky::app {

ReplayViewer::ReplayViewer(Recording recording, WorldSetup setup, int language)
    : rec_(std::move(recording)), setup_(std::move(setup)), language_(language) {}

bool ReplayViewer::start(std::string& error) {
  const bool ok = rebuild();
  if (!ok) error = error_;
  return ok;
}

bool ReplayViewer::rebuild() {
  // The world of the last frame stays until the new one is made, so a failure leaves something
  // to look at.
  RunSpec spec;
  spec.replay = &rec_;
  spec.autoplay = false;
  spec.language = language_;
  // No data folder: a recording without its profile plays on a fresh one of its own, never on
  // the player's.
  spec.dataDir.clear();
  RunRecord r;
  std::unique_ptr<World> w = prepareRun(spec, setup_, r);
  if (!w) {
    error_ = r.error.empty() ? "the recording cannot be played" : r.error;
    return false;
  }
  if (!r.error.empty()) w->log("watch: " + r.error);
  // Saves go to the world's own scratch folder, removed with it.
  player_.reset();
  world_ = std::move(w);
  player_ = std::make_unique<InputPlayer>(rec_);
  frame_ = 0;
  owed_ = 0;
  return true;
}

void ReplayViewer::step() {
  if (!player_->feed(world_->input())) return;
  world_->tick();
  ++frame_;
}

void ReplayViewer::setSpeedIndex(int i) {
  speed_ = std::clamp(i, 0, static_cast<int>(kSpeeds.size()) - 1);
}

int ReplayViewer::advance(double realSeconds) {
  if (paused_ || finished() || !world_) {
    owed_ = 0;
    return 0;
  }
  // A long stall (a window dragged, a debugger) is not caught up: at most a tenth of a second
  // of real time plays at once.
  owed_ += std::min(realSeconds, 0.1) * speed();
  int n = 0;
  while (owed_ >= kFrameTick && !finished()) {
    step();
    owed_ -= kFrameTick;
    ++n;
  }
  return n;
}

bool ReplayViewer::restart() {
  return seek(0);
}

bool ReplayViewer::seek(int64_t target) {
  const auto t0 = std::chrono::steady_clock::now();
  target = std::clamp<int64_t>(target, 0, length());
  bool ok = true;
  if (!world_ || target < frame_ || target == 0) ok = rebuild();
  if (ok)
    while (frame_ < target) step();
  owed_ = 0;
  lastSeek_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return ok;
}

uint64_t ReplayViewer::stateHash() const {
  return world_ ? world_->stateHash() : 0;
}

namespace {

int watchHeadless(ReplayViewer& viewer) {
  const auto t0 = std::chrono::steady_clock::now();
  viewer.seek(viewer.length());
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const uint64_t hash = viewer.stateHash();
  const bool same = hash == viewer.recording().finalHash;
  std::printf("watched %s: %" PRId64 " frames (%.1f s of play) in %.2f s; state hash %016" PRIx64
              " %s\n",
              viewer.recording().scene.c_str(), viewer.frame(),
              static_cast<double>(viewer.frame()) * kFrameTick, wall, hash,
              same ? "matches the recording" : "differs from the recording");
  return same ? 0 : 1;
}

}  // namespace

int watchWindowed(ReplayViewer& viewer, const Options& opt);

int watchCommand(const Options& opt) {
  Recording rec;
  std::string err;
  if (!Recording::readFile(opt.watch, rec, err)) {
    std::fprintf(stderr, "skyfold: cannot read recording %s: %s\n", opt.watch.c_str(), err.c_str());
    return 1;
  }
  if (rec.frames.empty()) {
    std::fprintf(stderr, "skyfold: the recording %s holds no frames\n", opt.watch.c_str());
    return 1;
  }
  ReplayViewer viewer(
      std::move(rec), [opt](World& w, std::string& e) { return setupWorld(w, opt, e); },
      opt.language);
  if (!viewer.start(err)) {
    std::fprintf(stderr, "skyfold: %s\n", err.c_str());
    return 1;
  }
  if (opt.headless) return watchHeadless(viewer);
  return watchWindowed(viewer, opt);
}

}  // namespace sky::app
