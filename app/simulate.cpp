#include "app/simulate.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/setup.h"
#include "engine/core/recording.h"
#include "engine/core/world.h"
#include "game/run/autopilot.h"
#include "game/run/stage_session.h"

namespace sky::app {

namespace {

// A run that neither clears nor dies within this much game time has timed out.
constexpr double kMaxGameSeconds = 900.0;
// Frames after the result appears, so that its saves and awards finish.
constexpr int kFramesAfterResult = 90 * 5;
// Hard cap on frames (slow motion stretches game time tenfold).
constexpr int64_t kMaxFrames = 90LL * 60 * 60;

struct RunLine {
  std::string scene;
  bool hard = false;
  uint64_t seed = 0;
  RunOutcome outcome = RunOutcome::Running;
  bool timedOut = false;
  double gameTime = 0;
  RunFigures before, after;
};

std::string describe(const RunLine& r) {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "%s %s seed %" PRIu64
                ": %s after %.1f s; coin score %.0f, coins paid %.0f, stars %d, energy %.1f",
                r.scene.c_str(), r.hard ? "hard" : "normal", r.seed,
                outcomeName(r.outcome, r.timedOut), r.gameTime, r.after.coinScore,
                r.after.coins - r.before.coins, r.after.stars - r.before.stars, r.after.energy);
  return buf;
}

// A recording made with the developer keys replays with them.
bool usesDeveloperKeys(const Recording& r) {
  const uint8_t devKeys =
      (1u << static_cast<int>(Key::Developer)) | (1u << static_cast<int>(Key::DeveloperButton));
  for (const InputFrame& f : r.frames)
    if (f.keys & devKeys) return true;
  return false;
}

}  // namespace

int simulate(const Options& opt, const WorldSetup& setup, std::ostream& out) {
  Recording replay;
  if (!opt.replay.empty()) {
    std::ifstream in(opt.replay);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string err;
    if (!in || !Recording::fromJson(ss.str(), replay, err)) {
      out << "skyfold: cannot read recording " << opt.replay << ": " << err << "\n";
      return 1;
    }
  }
  const bool replaying = !opt.replay.empty();
  const int runs = replaying ? 1 : opt.runs;
  int cleared = 0, died = 0, timedOut = 0, failures = 0;

  for (int i = 0; i < runs; ++i) {
    WorldConfig cfg;
    cfg.seed = replaying ? replay.seed : opt.seed + static_cast<uint64_t>(i);
    // A run plays on the given data folder, or on a fresh profile of its own.
    cfg.dataDir = opt.dataDir;
    auto world = std::make_unique<World>(cfg);
    world->platform().log().setEcho(opt.verbose);
    world->input().setDeveloperMode(opt.dev || usesDeveloperKeys(replay));
    std::string err;
    if (!setup(*world, err)) {
      out << "skyfold: " << err << "\n";
      return 1;
    }
    RunLine line;
    line.scene = replaying ? replay.scene : (opt.scene.empty() ? "A_STAGE_1" : opt.scene);
    line.hard = replaying ? replay.hard : opt.hard;
    line.seed = cfg.seed;
    bootPersistentObjects(*world, line.hard);
    if (!world->loadSceneNow(line.scene)) {
      out << "skyfold: no scene named " << line.scene << "\n";
      return 1;
    }
    applyProfileOptions(*world, opt);
    line.before = currentFigures(*world);

    Autopilot pilot;
    InputPlayer player(replay);
    Recording rec;
    rec.scene = line.scene;
    rec.hard = line.hard;
    rec.seed = cfg.seed;
    int afterResult = -1;
    int64_t frames = 0;
    const int64_t frameLimit = opt.frames > 0 ? opt.frames : kMaxFrames;
    while (frames < frameLimit) {
      if (replaying) {
        if (!player.feed(world->input())) break;
      } else if (opt.autoplay) {
        pilot.drive(*world);
      }
      world->tick();
      ++frames;
      if (!opt.record.empty())
        rec.frames.push_back(InputFrame{world->input().sample(), world->input().keyBits()});
      if (replaying) continue;
      // Looking for the result panels walks the scene: a tenth of a second is soon enough.
      if (frames % 9 != 0 && afterResult < 0) continue;
      RunOutcome o = currentOutcome(*world);
      if (o != RunOutcome::Running && afterResult < 0) {
        line.outcome = o;
        line.gameTime = world->time().time;
        afterResult = kFramesAfterResult;
      }
      if (afterResult >= 0 && afterResult-- == 0) break;
      if (opt.frames <= 0 && afterResult < 0 && world->time().time > kMaxGameSeconds) {
        line.timedOut = true;
        break;
      }
    }
    if (line.outcome == RunOutcome::Running) {
      line.outcome = currentOutcome(*world);
      line.gameTime = world->time().time;
      if (line.outcome == RunOutcome::Running && !replaying) line.timedOut = true;
    }
    line.after = currentFigures(*world);
    // Transforms and active flags: the fields also hold the data folder, which differs per run.
    uint64_t hash = world->stateHash();

    if (replaying) {
      bool same = hash == replay.finalHash;
      if (opt.dump) dumpWorld(*world, out);
      out << describe(line) << "\nreplay " << (same ? "matches" : "DIFFERS from")
          << " the recorded state hash (" << hash << " vs " << replay.finalHash << ")\n";
      return same ? 0 : 1;
    }
    if (!opt.record.empty()) {
      rec.finalHash = hash;
      std::string path = runs > 1 ? opt.record + "." + std::to_string(i) : opt.record;
      std::ofstream f(path);
      f << rec.toJson();
      if (!f) {
        out << "skyfold: cannot write recording " << path << "\n";
        ++failures;
      }
    }
    out << describe(line) << "\n";
    if (opt.dump) dumpWorld(*world, out);
    if (line.timedOut)
      ++timedOut;
    else if (line.outcome == RunOutcome::Cleared)
      ++cleared;
    else if (line.outcome == RunOutcome::Died)
      ++died;
  }
  out << "summary: " << runs << " runs, " << cleared << " cleared, " << died << " died, "
      << timedOut << " timed out\n";
  return failures ? 1 : 0;
}

}  // namespace sky::app
