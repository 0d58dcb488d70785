/*
 * Flies stages without a window, one or many, and prints how each ended. simulate turns the
 * options into run specs. A replay goes straight to runStage, and a batch goes through runStages,
 * which works in this process or forks workers. For each spec, runStage has prepareRun build a
 * world, then ticks it until a result, a limit or the end of the recording. Workers draw spec
 * indexes from a counter in shared memory and send each record back as a line of JSON on their own
 * pipe. The parent files records by index and reports them in spec order.
 */
#include "app/simulate.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/data_folder.h"
#include "app/replay_report.h"
#include "app/setup.h"
#include "engine/core/allocation_counter.h"
#include "engine/core/recording.h"
#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/run/autopilot.h"
#include "game/run/human_pilot.h"

namespace sky::app {

namespace {

// A run that neither clears nor dies within this much game time has timed out.
constexpr double kMaxGameSeconds = 900.0;
// Frames after the result appears, so that its saves and awards finish.
constexpr int kFramesAfterResult = 90 * 5;
// Hard cap on frames (slow motion stretches game time tenfold).
constexpr int64_t kMaxFrames = 90LL * 60 * 60;

// A recording made with the developer keys replays with them.
bool usesDeveloperKeys(const Recording& r) {
  // Each key is one bit at the position of its enum value, so both values must stay below 8 to fit
  // this byte.
  const uint8_t devKeys =
      (1u << static_cast<int>(Key::Developer)) | (1u << static_cast<int>(Key::DeveloperButton));
  for (const InputFrame& f : r.frames)
    if (f.keys & devKeys) return true;
  return false;
}

// --- records between processes: one line of JSON each, "index record" ---

nlohmann::json figuresJson(const RunFigures& f) {
  return {{"coinScore", f.coinScore}, {"coins", f.coins}, {"stars", f.stars}, {"energy", f.energy}};
}

// A missing key takes its default, but the argument must be a JSON object: value() throws on any
// other type. recordFrom therefore passes an empty object when the figures are absent.
RunFigures figuresFrom(const nlohmann::json& j) {
  RunFigures f;
  f.coinScore = j.value("coinScore", 0.f);
  f.coins = j.value("coins", 0.f);
  f.stars = j.value("stars", 0);
  f.energy = j.value("energy", 0.f);
  return f;
}

// Keys and types must match recordFrom, which silently falls back to a default for a key it does
// not find. The starting profile is not sent, so startProfile is empty in a record that came from
// a worker.
std::string recordLine(size_t index, const RunRecord& r) {
  nlohmann::json j = {{"index", index},
                      {"scene", r.scene},
                      {"hard", r.hard},
                      {"seed", r.seed},
                      {"outcome", static_cast<int>(r.outcome)},
                      {"timedOut", r.timedOut},
                      {"gameTime", r.gameTime},
                      {"frames", r.frames},
                      {"wallSeconds", r.wallSeconds},
                      {"before", figuresJson(r.before)},
                      {"after", figuresJson(r.after)},
                      {"stateHash", r.stateHash},
                      {"error", r.error},
                      {"failed", r.failed},
                      {"notes", r.notes},
                      {"allocationsAfterLoad", r.allocationsAfterLoad},
                      {"firstAllocationFrame", r.firstAllocationFrame}};
  // Without indentation the dump contains no raw line break, since those inside strings are
  // escaped, so the final newline reliably ends the record. Invalid UTF-8, possible in an error
  // text, is replaced instead of throwing.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool recordFrom(const std::string& line, size_t& index, RunRecord& r) {
  // With exceptions off, a malformed line gives a discarded value, which is not an object and so
  // is rejected by the next check.
  nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  if (!j.is_object() || !j.contains("index")) return false;
  index = j.value("index", size_t(0));
  r.scene = j.value("scene", std::string());
  r.hard = j.value("hard", false);
  r.seed = j.value("seed", uint64_t(0));
  r.outcome = static_cast<RunOutcome>(j.value("outcome", 0));
  r.timedOut = j.value("timedOut", false);
  r.gameTime = j.value("gameTime", 0.0);
  r.frames = j.value("frames", int64_t(0));
  r.wallSeconds = j.value("wallSeconds", 0.0);
  r.before = figuresFrom(j.value("before", nlohmann::json::object()));
  r.after = figuresFrom(j.value("after", nlohmann::json::object()));
  r.stateHash = j.value("stateHash", uint64_t(0));
  r.error = j.value("error", std::string());
  r.failed = j.value("failed", false);
  r.notes = j.value("notes", std::string());
  // The default -1 means that allocations were not counted, which differs from a count of 0.
  r.allocationsAfterLoad = j.value("allocationsAfterLoad", int64_t(-1));
  r.firstAllocationFrame = j.value("firstAllocationFrame", int64_t(0));
  return true;
}

// A write may take only part of the text, so the rest is offered again from where it stopped. An
// interrupted call is repeated; any other failure returns false, possibly with part of the text
// already written.
bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

int coreCount() {
  // The standard library may answer 0 when the number is unknown; one job is then assumed.
  unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

std::vector<RunRecord> runInProcess(const std::vector<RunSpec>& specs, const WorldSetup& setup,
                                    const std::function<void(const RunRecord&)>& done) {
  std::vector<RunRecord> out;
  out.reserve(specs.size());
  for (const RunSpec& s : specs) {
    out.push_back(runStage(s, setup));
    if (done) done(out.back());
  }
  return out;
}

// A worker takes the next spec from a counter shared by all workers, runs it and writes its
// record to the pipe, until none is left. It never returns.
[[noreturn]] void workerLoop(const std::vector<RunSpec>& specs, const WorldSetup& setup,
                             std::atomic<uint32_t>* next, int fd) {
  for (;;) {
    // fetch_add returns the old value, so no two workers get the same index. With 3 specs and 2
    // workers, 0, 1 and 2 are handed out, and the next two draws, 3 and 4, end the loops.
    const uint32_t i = next->fetch_add(1);
    if (i >= specs.size()) break;
    RunSpec spec = specs[i];
    spec.onFrame = nullptr;  // both belong to the parent process
    spec.dump = nullptr;
    // When the record cannot be written the worker stops; the parent notices the missing result
    // and marks that run as failed.
    if (!writeAll(fd, recordLine(i, runStage(spec, setup)))) break;
  }
  ::close(fd);
  // NOTE: _exit, not exit: the parent's buffers and static objects are the parent's to flush.
  ::_exit(0);
}

}  // namespace

// Coins and stars are shown as the change over the run: 120 coins before and 150 after print as 30
// paid. The fixed buffer cuts an overlong text short, while the allocation note is appended
// afterwards and is not cut.
std::string describe(const RunRecord& r) {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "%s %s seed %" PRIu64
                ": %s after %.1f s; coin score %.0f, coins paid %.0f, stars %d, energy %.1f",
                r.scene.c_str(), r.hard ? "hard" : "normal", r.seed,
                outcomeName(r.outcome, r.timedOut), r.gameTime, r.after.coinScore,
                r.after.coins - r.before.coins, r.after.stars - r.before.stars, r.after.energy);
  std::string line = buf;
  if (r.allocationsAfterLoad >= 0) {
    line += "; allocations after load " + std::to_string(r.allocationsAfterLoad);
    if (r.allocationsAfterLoad > 0)
      line += " (the first at frame " + std::to_string(r.firstAllocationFrame) + ")";
  }
  return line;
}

// Why a recording cannot be written to `path` ("" when it can be tried): something other than a
// regular file stands at the name.
static std::string recordingPathProblem(const std::string& path) {
  struct stat st {};
  // A failing stat, such as for a name that does not exist yet, is no problem here: opening the
  // file will give the real reason.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return "not a regular file";
  return "";
}

// Writes a recording to `path`, which must be a regular file or none: a FIFO without a reader, a
// device or a folder is refused at once instead of holding the run.
static bool writeRecordingFile(const std::string& path, const std::string& text, std::string& why) {
  if (!recordingPathProblem(path).empty()) {
    why = recordingPathProblem(path);
    return false;
  }
  // O_NONBLOCK makes opening a FIFO that has no reader fail at once instead of waiting. O_TRUNC is
  // left out on purpose, because the file is emptied only after the check on the open descriptor.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  // The name may have come to mean something else since the first check, so the opened descriptor
  // itself is examined.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = "not a regular file";
    return false;
  }
  bool ok = ::ftruncate(fd, 0) == 0;
  for (size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  if (!ok) why = std::strerror(errno);
  // Closing can report a write error that was held back until now. An earlier error keeps its own
  // reason.
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  return ok;
}

// Builds the world up to the loaded scene. Null means the run cannot start, with failed and error
// set in the record. A returned world may still come with an error text, as when the recorded
// profile was unreadable. Folder and profile go in before the persistent objects are booted,
// because those apply the stored settings.
std::unique_ptr<World> prepareRun(const RunSpec& spec, const WorldSetup& setup, RunRecord& r,
                                  RunProbe* probe) {
  const Recording* replay = spec.replay;
  // A replay takes scene, mode and seed from the recording and ignores those of the spec, since
  // other values would lead to another run.
  r.scene = replay ? replay->scene : spec.scene;
  r.hard = replay ? replay->hard : spec.hard;
  r.seed = replay ? replay->seed : spec.seed;

  // A recording that carries its starting profile replays on a scratch folder seeded with it,
  // so the player's profile is neither read nor changed.
  const bool ownProfile = replay && !replay->profile.empty();
  WorldConfig cfg;
  cfg.seed = r.seed;
  cfg.dataDir = ownProfile ? std::string() : spec.dataDir;
  auto world = std::make_unique<World>(cfg);
  world->platform().log().setEcho(spec.verbose);
  world->input().setDeveloperMode(spec.developer || (replay && usesDeveloperKeys(*replay)));
  if (spec.folder && !ownProfile) spec.folder->attach(*world);
  if (ownProfile) world->platform().storage().write(kSaveFileName, replay->profile);
  if (replay && !recordedProfileReadable(*replay))
    r.error = "the recording's starting profile cannot be read; it replayed from a new profile";
  if (!setup(*world, r.error)) {
    r.failed = true;
    return nullptr;
  }
  bootPersistentObjects(*world, r.hard);
  // After the persistent objects, which apply the data folder's stored settings: a run maps the
  // pointer as its spec or its recording says, never as the viewer has set.
  world->input().hands() = replay ? replay->hands : spec.hands;
  // A run flown where the game offered its viewer showed WATCH on its result: so does its replay.
  if (replay) world->platform().runWatch().setAvailable(replay->watchable);
  if (probe) probe->beforeScene(*world);
  if (!world->loadSceneNow(r.scene)) {
    r.failed = true;
    r.error = "no scene named " + r.scene;
    return nullptr;
  }
  // Default options carrying just the language, so no other command line choice reaches the
  // profile here. This comes before the figures and the profile text are taken, so that both
  // describe the state the run really starts from.
  Options profile;
  profile.language = spec.language;
  applyProfileOptions(*world, profile);
  r.before = currentFigures(*world);
  r.startProfile = profileText(*world);
  return world;
}

// Flies one spec to its end and fills in the record. The input of a frame comes from the
// recording, from one of the two pilots, or from nobody. Errors after the start, such as a
// recording that cannot be written, are added to the error text without setting failed, so the
// figures stay usable.
RunRecord runStage(const RunSpec& spec, const WorldSetup& setup) {
  static const Recording kNoInput;
  const Recording* replay = spec.replay;
  RunRecord r;
  std::unique_ptr<RunProbe> probe = spec.probe ? spec.probe() : nullptr;
  std::unique_ptr<World> world = prepareRun(spec, setup, r, probe.get());
  if (!world) return r;

  Autopilot pilot(r.seed);
  HumanPilot person(r.seed);
  InputPlayer player(replay ? *replay : kNoInput);
  const bool recording = !spec.recordPath.empty();
  Recording rec;
  rec.scene = r.scene;
  rec.hard = r.hard;
  rec.seed = r.seed;
  rec.profile = r.startProfile;
  rec.hands = world->input().hands();
  // Below 0 there is no result yet; from 0 up it is the number of frames still to fly after the
  // result.
  int afterResult = -1;
  // The world's own ticks only: the pilot, the recording and the probes are the simulator's.
  uint64_t allocations = 0;
  // Moving from -1 to 0 marks the count as taken. The scene is already loaded at this point, so
  // loading does not count.
  if (spec.countAllocations) {
    r.allocationsAfterLoad = 0;
    heap::traceNext(spec.traceAllocations);
  }
  // A frame count in the spec replaces the general cap of 90 * 60 * 60 = 324000 frames.
  const int64_t frameLimit = spec.frames > 0 ? spec.frames : kMaxFrames;
  const auto start = std::chrono::steady_clock::now();
  while (r.frames < frameLimit) {
    if (replay) {
      // The recording has run out of frames, which is how a replay normally ends.
      if (!player.feed(world->input())) break;
    } else if (spec.autoplay) {
      if (spec.pilot == PilotKind::Person)
        person.drive(*world);
      else
        pilot.drive(*world);
    }
    // Counting stops once the result has appeared, so the work of the result panel and its saves
    // is left out.
    if (spec.countAllocations && afterResult < 0) {
      const uint64_t before = heap::allocations();
      heap::startCounting();
      world->tick();
      heap::stopCounting();
      allocations = heap::allocations() - before;
    } else {
      world->tick();
      allocations = 0;
    }
    ++r.frames;
    // One entry per tick, matching the replay, which feeds one entry before each tick.
    if (recording)
      rec.frames.push_back(InputFrame{world->input().sample(), world->input().keyBits()});
    if (spec.onFrame) spec.onFrame(*world, r.frames);
    if (probe) probe->afterFrame(*world);
    // The clock is compared only every 90th frame, so a limit passed at frame 100 is noticed at
    // frame 180.
    if (spec.wallLimitSeconds > 0 && r.frames % 90 == 0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
            spec.wallLimitSeconds) {
      r.timedOut = true;
      r.error = "the run took longer than " + std::to_string(spec.wallLimitSeconds) + " s";
      break;
    }
    // A replay flies all its recorded frames and does not stop at the result; its outcome is read
    // after the loop.
    if (replay) continue;
    // The result is latched by its panel: reading it costs nothing, so every frame looks.
    if (afterResult < 0) {
      const RunOutcome o = currentOutcome(*world);
      if (o != RunOutcome::Running) {
        r.outcome = o;
        r.gameTime = world->time().time;
        afterResult = kFramesAfterResult;
      } else if (allocations > 0) {
        // A total still at 0 means this is the first frame with allocations, so its number is
        // kept.
        if (r.allocationsAfterLoad == 0) r.firstAllocationFrame = r.frames;
        r.allocationsAfterLoad += static_cast<int64_t>(allocations);
      }
    }
    // Tested before it is lowered, so all 450 frames are flown: a result at frame 1000 ends the
    // run after frame 1450, unless the frame limit comes first.
    if (afterResult >= 0 && afterResult-- == 0) break;
    // The game time limit applies only without a requested frame count and before a result.
    if (spec.frames <= 0 && afterResult < 0 && world->time().time > kMaxGameSeconds) {
      r.timedOut = true;
      break;
    }
  }
  r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  heap::traceNext(0);
  // Reached by replays and by runs stopped at a limit. A piloted or idle run still without a
  // result counts as timed out, even when it simply used up its requested frames; a replay that
  // stops in mid-stage does not.
  if (r.outcome == RunOutcome::Running) {
    r.outcome = currentOutcome(*world);
    r.gameTime = world->time().time;
    if (r.outcome == RunOutcome::Running && !replay) r.timedOut = true;
  }
  r.after = currentFigures(*world);
  if (probe) r.notes = probe->finish(*world);
  // Transforms and active flags: the fields also hold the data folder, which differs per run.
  r.stateHash = world->stateHash();
  if (recording) {
    // A later replay of this file is compared with this hash, so it must be taken after the last
    // recorded tick.
    rec.finalHash = r.stateHash;
    std::string why;
    if (!writeRecordingFile(spec.recordPath, rec.toJson(), why))
      r.error += std::string(r.error.empty() ? "" : "; ") + "cannot write recording " +
                 spec.recordPath + ": " + why;
  }
  if (const std::string notSaved = saveFailure(*world); !notSaved.empty())
    r.error +=
        (r.error.empty() ? "" : "; ") + std::string("the profile was not saved: ") + notSaved;
  if (spec.dump) dumpWorld(*world, *spec.dump);
  return r;
}

// Returns one record per spec, in the order of the specs, and calls done in that same order in the
// calling process. Zero or fewer jobs means one per core. If shared memory or the first worker
// cannot be had, the runs are flown in this process instead.
std::vector<RunRecord> runStages(const std::vector<RunSpec>& specs, const WorldSetup& setup,
                                 int jobs, const std::function<void(const RunRecord&)>& done) {
  if (jobs <= 0) jobs = coreCount();
  // No more workers than runs: 8 jobs for 3 specs become 3. An empty list gives 0 and takes the
  // path below, returning no records.
  jobs = static_cast<int>(std::min<size_t>(static_cast<size_t>(jobs), specs.size()));
  if (jobs <= 1) return runInProcess(specs, setup, done);

  // The catalogue is read (and checked) once here, before the workers start, so that each of
  // them begins with it instead of reading it again.
  {
    World warm;
    warm.platform().log().setEcho(false);
    // A failure here is not reported, because each run calls the setup again and puts the error
    // into its own record.
    std::string err;
    setup(warm, err);
  }
  // The mapping has to be shared: ordinary memory would be copied at the fork, and each worker
  // would count for itself and fly every spec.
  auto* next = static_cast<std::atomic<uint32_t>*>(::mmap(nullptr, sizeof(std::atomic<uint32_t>),
                                                          PROT_READ | PROT_WRITE,
                                                          MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  if (next == MAP_FAILED) return runInProcess(specs, setup, done);
  new (next) std::atomic<uint32_t>(0);

  struct Worker {
    pid_t pid = -1;
    int fd = -1;
    // The start of a record whose newline has not arrived yet.
    std::string pending;
  };
  std::vector<Worker> workers;
  // Text still waiting in the stdio buffers would be copied into each child and could be printed
  // twice.
  std::fflush(nullptr);
  for (int k = 0; k < jobs; ++k) {
    int fds[2];
    // Failing to get a pipe or a process just ends the hiring; the workers already started share
    // out all the specs through the counter.
    if (::pipe(fds) != 0) break;
    const pid_t pid = ::fork();
    if (pid < 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      break;
    }
    if (pid == 0) {
      ::close(fds[0]);
      // The child inherits the read ends of the earlier pipes. Were it to keep them, those workers
      // could go on writing without an error after the parent is gone.
      for (const Worker& w : workers) ::close(w.fd);
      workerLoop(specs, setup, next, fds[1]);
    }
    ::close(fds[1]);
    // The parent's write end is closed before the next fork. A copy left open here or in a later
    // child would hold back the end of file that tells the parent this worker is done.
    workers.push_back(Worker{pid, fds[0], {}});
  }

  std::vector<RunRecord> records(specs.size());
  std::vector<bool> have(specs.size(), false);
  size_t told = 0;
  // Reports the unbroken row of finished runs from the front. If run 2 arrives first it waits; run
  // 0 is told on arrival, and when run 1 comes, 1 and 2 are told together.
  auto tell = [&] {
    while (told < specs.size() && have[told]) {
      if (done) done(records[told]);
      ++told;
    }
  };
  if (workers.empty()) {
    ::munmap(next, sizeof(std::atomic<uint32_t>));
    return runInProcess(specs, setup, done);
  }

  size_t open = workers.size();
  std::vector<pollfd> polls;
  char buf[1 << 16];
  while (open > 0) {
    polls.clear();
    for (const Worker& w : workers)
      if (w.fd >= 0) polls.push_back(pollfd{w.fd, POLLIN, 0});
    if (::poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (Worker& w : workers) {
      if (w.fd < 0) continue;
      auto p =
          std::find_if(polls.begin(), polls.end(), [&](const pollfd& q) { return q.fd == w.fd; });
      // A hang-up is also answered with a read, since the pipe may still hold records; the
      // descriptor is closed only when a read gives nothing more.
      if (p == polls.end() || !(p->revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::read(w.fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ::close(w.fd);
        w.fd = -1;
        --open;
        continue;
      }
      w.pending.append(buf, static_cast<size_t>(n));
      // One read may bring several records or end in the middle of one. Complete lines are taken
      // off the front and the remainder waits for the next read.
      for (size_t eol; (eol = w.pending.find('\n')) != std::string::npos;) {
        size_t index = 0;
        RunRecord r;
        // A line that does not parse, or whose index is out of range, is dropped; its run then
        // counts as one without a result.
        if (recordFrom(w.pending.substr(0, eol), index, r) && index < specs.size()) {
          records[index] = std::move(r);
          have[index] = true;
        }
        w.pending.erase(0, eol + 1);
      }
      tell();
    }
  }
  std::string ended;
  for (Worker& w : workers) {
    int status = 0;
    // Waiting is repeated when a signal interrupts it, so that status holds the worker's real end.
    while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
      ended = "a simulator process was ended by signal " + std::to_string(WTERMSIG(status));
    else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
      ended = "a simulator process exited with status " + std::to_string(WEXITSTATUS(status));
  }
  ::munmap(next, sizeof(std::atomic<uint32_t>));
  // A run whose process died before it reported is reported as failed, not dropped.
  for (size_t i = 0; i < specs.size(); ++i)
    if (!have[i]) {
      records[i].scene = specs[i].scene;
      records[i].hard = specs[i].hard;
      records[i].seed = specs[i].seed;
      records[i].failed = true;
      records[i].error = ended.empty() ? "the run's process ended without a result" : ended;
      have[i] = true;
    }
  // Runs held back behind a missing one can be reported now that every gap is filled.
  tell();
  return records;
}

// Replays one recording or flies a batch, and returns the exit code. A replay gives 0 only when
// the final hash matches and no error was noted. A batch gives 0 when no run had an error; dying
// or timing out does not by itself make it 1.
int simulate(const Options& opt, const WorldSetup& setup, std::ostream& out) {
  Recording replay;
  if (!opt.replay.empty()) {
    std::string err;
    if (!Recording::readFile(opt.replay, replay, err)) {
      out << "skyfold: cannot read recording " << opt.replay << ": " << err << "\n";
      return 1;
    }
  }
  // Checked before flying, so that a long run is not spent only to find at its end that the name
  // cannot be used.
  if (!opt.record.empty())
    if (std::string why = recordingPathProblem(opt.record); !why.empty()) {
      out << "skyfold: cannot write recording " << opt.record << ": " << why << "\n";
      return 1;
    }
  // The same condition as in prepareRun: a recording with its own profile does not use the data
  // folder, so the folder is not opened either.
  const bool ownProfile = !opt.replay.empty() && !replay.profile.empty();
  DataFolder folder;
  if (!opt.dataDir.empty() && !ownProfile) folder.open(opt.dataDir, out);
  auto specFor = [&](int i) {
    RunSpec s;
    s.scene = opt.scene.empty() ? "A_STAGE_1" : opt.scene;
    s.hard = opt.hard;
    // Consecutive seeds make the runs differ yet stay repeatable: seed 7 with 3 runs gives 7, 8
    // and 9.
    s.seed = opt.seed + static_cast<uint64_t>(i);
    s.autoplay = opt.autoplay;
    s.frames = opt.frames;
    s.dataDir = opt.dataDir;
    // Several runs need separate files: with the name "a.json" and 2 runs they are "a.json.0" and
    // "a.json.1". A single run keeps the name as given.
    if (!opt.record.empty())
      s.recordPath = opt.runs > 1 ? opt.record + "." + std::to_string(i) : opt.record;
    s.language = opt.language;
    s.developer = opt.dev;
    s.verbose = opt.verbose;
    s.dump = opt.dump ? &out : nullptr;
    s.folder = &folder;
    s.countAllocations = opt.countAllocations;
    s.traceAllocations = opt.traceAllocations;
    return s;
  };

  if (!opt.replay.empty()) {
    RunSpec s = specFor(0);
    s.recordPath.clear();
    s.autoplay = false;
    s.replay = &replay;
    const RunRecord r = runStage(s, setup);
    if (r.failed) {
      out << "skyfold: " << r.error << "\n";
      return 1;
    }
    out << describe(r) << "\n" << replayVerdict(replay, r.startProfile, r.stateHash) << "\n";
    if (!r.error.empty()) out << "skyfold: " << r.error << "\n";
    return r.stateHash == replay.finalHash && r.error.empty() ? 0 : 1;
  }

  std::vector<RunSpec> specs;
  for (int i = 0; i < opt.runs; ++i) specs.push_back(specFor(i));
  // Runs on one data folder follow each other (each sees the profile the last one saved), and a
  // dump is written where the run happens: both stay in this process.
  const int jobs = !opt.dataDir.empty() || opt.dump ? 1 : opt.jobs;
  int cleared = 0, died = 0, timedOut = 0, failures = 0;
  double realSeconds = 0, wallSeconds = 0;  // frames as a window plays them, and their cost
  std::string lastError;
  const auto start = std::chrono::steady_clock::now();
  // Called in this process, one record at a time, so the counters need no locking even when
  // workers fly the runs.
  runStages(specs, setup, jobs, [&](const RunRecord& r) {
    // The same error from consecutive failing runs, such as broken content, is printed once but
    // counted for each run.
    if (!r.error.empty() && r.error != lastError) out << "skyfold: " << r.error << "\n";
    if (!r.error.empty()) {
      lastError = r.error;
      ++failures;
    }
    if (r.failed) return;
    out << describe(r) << "\n";
    realSeconds += static_cast<double>(r.frames) * kFrameTick;
    wallSeconds += r.wallSeconds;
    if (r.timedOut)
      ++timedOut;
    else if (r.outcome == RunOutcome::Cleared)
      ++cleared;
    else if (r.outcome == RunOutcome::Died)
      ++died;
  });
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  out << "summary: " << opt.runs << " runs, " << cleared << " cleared, " << died << " died, "
      << timedOut << " timed out\n";
  // The run times are summed, so the speed is that of a single run: four 10 s runs on four workers
  // add up to 40 s while the batch takes about 10. The test also prevents a division by zero when
  // no run got started.
  if (wallSeconds > 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "speed: %.0fx real time per run, %.1f s for the whole batch\n",
                  realSeconds / wallSeconds, elapsed);
    out << buf;
  }
  return failures ? 1 : 0;
}

}  // namespace sky::app
