// The frames of a whole stage up to five seconds after its result, flown by the autopilot on a
// data folder of its own: the worst frame of the stage, the frame its result shows, the worst
// frame other than that one (all in ms of wall time on the frame thread), and how many times the
// profile file "save" is written from the result on (inotify's closes of the write's own
// temporary files "save.tmp-XXXXXX", which never merge as repeated moves onto "save" would;
// counted once the run's world and its writes are done).
#include <benchmark/benchmark.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/options.h"
#include "app/setup.h"
#include "app/simulate.h"
#include "engine/core/world.h"

using namespace sky;

namespace {

/// Counts the temporary files of writes of "save" closed after writing in a folder.
class SaveWrites {
 public:
  explicit SaveWrites(const std::string& folder) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE);
  }
  ~SaveWrites() {
    if (fd_ >= 0) ::close(fd_);
  }
  /// Writes since the last call.
  int take() {
    int n = 0;
    alignas(inotify_event) char buf[4096];
    for (;;) {
      const ssize_t got = fd_ < 0 ? -1 : ::read(fd_, buf, sizeof buf);
      if (got <= 0) return n;
      for (ssize_t at = 0; at < got;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
        if (e->len > 0 && std::strncmp(e->name, "save.tmp-", 9) == 0) ++n;
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
  }

 private:
  int fd_ = -1;
};

std::string freshFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/skyfold-stage-end-XXXXXX";
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

void BM_StageEndFrames(benchmark::State& state) {
  app::Options opt;
  auto setup = [&](World& w, std::string& err) { return app::setupWorld(w, opt, err); };
  double worst = 0, result = 0, worstOther = 0;
  int writes = 0, runs = 0;
  uint64_t seed = 3;
  for (auto _ : state) {
    const std::string folder = freshFolder();
    if (folder.empty()) {
      state.SkipWithError("no temporary folder");
      return;
    }
    SaveWrites replaced(folder);
    app::RunSpec spec;
    spec.scene = "A_STAGE_" + std::to_string(state.range(0));
    spec.seed = seed++;
    spec.dataDir = folder;
    auto last = std::chrono::steady_clock::now();
    int64_t resultFrame = 0;
    double runWorst = 0, runResult = 0, runOther = 0;
    spec.onFrame = [&](World& w, int64_t frame) {
      const auto now = std::chrono::steady_clock::now();
      const double ms = std::chrono::duration<double, std::milli>(now - last).count();
      if (frame > 1) {  // the first frame starts the scene's objects
        runWorst = std::max(runWorst, ms);
        if (resultFrame == 0 && currentOutcome(w) != RunOutcome::Running) {
          resultFrame = frame;
          runResult = ms;
        } else {
          runOther = std::max(runOther, ms);
        }
      }
      // What the stage saved before its result does not count.
      if (resultFrame == 0) replaced.take();
      last = std::chrono::steady_clock::now();
    };
    const app::RunRecord r = app::runStage(spec, setup);
    if (r.failed || resultFrame == 0) {
      state.SkipWithError(r.failed ? r.error.c_str() : "the stage showed no result");
      return;
    }
    writes += replaced.take();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    worst = std::max(worst, runWorst);
    worstOther = std::max(worstOther, runOther);
    result = std::max(result, runResult);
    ++runs;
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["result_frame_ms"] = result;
  state.counters["worst_other_frame_ms"] = worstOther;
  state.counters["saves_per_stage_end"] = runs ? double(writes) / runs : 0;
}

}  // namespace

BENCHMARK(BM_StageEndFrames)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
