#include "app/walk.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/data_folder.h"
#include "app/setup.h"
#include "app/stage_recorder.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"
#include "game/core/stage_scene_name.h"
#include "game/core/touch_point.h"
#include "game/lobby/lobby_navigation.h"
#include "game/run/autopilot.h"
#include "game/run/stage_session.h"

namespace sky::app {

namespace {

// Real seconds to wait for a button to appear or for a press to change the scene.
constexpr double kSceneWait = 10.0;
// A stage run that has not ended after this much game time has timed out.
constexpr double kMaxStageSeconds = 900.0;
// Real seconds after a result appears before its button is pressed (the panel's awards).
constexpr double kResultWait = 4.0;
// Real seconds a scene that follows a result by itself (the ending) may take to reach the lobby.
constexpr double kEndingWait = 120.0;
// Real seconds for the lobby's slide to the stage map to come to rest.
constexpr double kSlideWait = 0.5;

const char* buttonOf(const WalkStep& s) {
  switch (s.kind) {
    case WalkStep::Start:
      return "STAGE_START";
    case WalkStep::Replay:
      return "REPLAY_BUTTON";
    case WalkStep::Next:
      return "NEXT_BUTTON";
    case WalkStep::Lobby:
      return "LOBBY_BUTTON";
    case WalkStep::Stage:
    case WalkStep::Hard:
      return "";
  }
  return "";
}

// The stage map's button of a step's stage ("A_STAGE_12", "A_STAGE_12_H").
std::string stageButtonOf(const WalkStep& s) {
  return "A_STAGE_" + std::to_string(s.stage) + (s.kind == WalkStep::Hard ? "_H" : "");
}

// Whether the active object `name` can be touched: an interface button, or a button in the world
// in the main camera's view.
bool inView(World& w, const std::string& name) {
  GameObject* o = w.find(name);
  return o && touchPointOf(w, *o).has_value();
}

bool isStage(const std::string& scene) {
  return stageNumberOf(scene).has_value();
}

class Walker {
 public:
  Walker(World& w, std::ostream& out, std::function<void(World&)> afterTick)
      : w_(w), out_(out), afterTick_(std::move(afterTick)) {}

  WalkReport run(const std::vector<WalkStep>& steps) {
    if (!w_.loadSceneNow("LOGO")) return fail("no start-up scene \"LOGO\"");
    noteScene();
    // A profile without a language gets the language panel first: choose English.
    if (!waitFor([&] { return w_.activeSceneName() != "LOGO" || w_.find("LANGUAGE_PANEL"); }))
      return fail("the start-up scene went nowhere");
    if (w_.activeSceneName() == "LOGO" && w_.find("LANGUAGE_PANEL")) {
      if (!press("LANG_E")) return report_;
    }
    if (!waitFor([&] { return w_.activeSceneName() == "LOBBY"; }))
      return fail("the lobby did not load");
    for (const WalkStep& step : steps) {
      if (step.kind == WalkStep::Stage || step.kind == WalkStep::Hard) {
        if (!chooseStage(step)) return report_;
        continue;
      }
      // The lobby's start button is on the stage map.
      if (step.kind == WalkStep::Start && w_.activeSceneName() == "LOBBY" && !openMap())
        return report_;
      const std::string button = buttonOf(step);
      if (!waitFor([&] { return w_.find(button) != nullptr; }))
        return fail(button + " is not shown in " + w_.activeSceneName());
      const std::string before = w_.activeSceneName();
      if (!press(button)) return report_;
      if (!waitFor([&] { return sceneSerial_ != serialAtPress_; }))
        return fail("pressing " + button + " in " + before + " loaded nothing");
      if (isStage(w_.activeSceneName()) && !fly()) return report_;
    }
    report_.completed = true;
    return report_;
  }

 private:
  // Runs ticks until `done` holds or kSceneWait real seconds pass; tracks scene changes.
  template <class F>
  bool waitFor(F done, double seconds = kSceneWait) {
    const double until = w_.time().unscaledTime + seconds;
    while (!done()) {
      if (w_.time().unscaledTime > until) return false;
      tick();
    }
    return true;
  }
  void tick() {
    w_.tick();
    if (afterTick_) afterTick_(w_);
    if (sceneChanged()) noteScene();
  }
  // A load replaces the scene's objects, so a replay shows as a camera that is gone.
  bool sceneChanged() const { return w_.activeSceneName() != scene_ || !camera_.get(); }
  void noteScene() {
    scene_ = w_.activeSceneName();
    Camera* cam = w_.mainCamera();
    camera_ = cam ? ObjRef(&cam->object()) : ObjRef();
    ++sceneSerial_;
    report_.scenes.push_back(scene_);
    line("%s at %.1f s", scene_.c_str(), w_.time().unscaledTime);
  }
  // Slides the lobby over to its stage map (its start button in view).
  bool openMap() {
    if (!waitFor([&] { return w_.activeSceneName() == "LOBBY" && w_.find("STAGE_START"); })) {
      fail("the lobby's stage map is not shown");
      return false;
    }
    if (inView(w_, "STAGE_START")) return true;
    if (!press("NEXT")) return false;
    if (!waitFor([&] { return inView(w_, "STAGE_START"); })) {
      fail("the stage map did not slide in");
      return false;
    }
    // Let the slide come to rest, so that a press and its release land on the same button.
    waitFor([] { return false; }, kSlideWait);
    return true;
  }
  // Pages the map to the step's stage and touches its button; the stage must be open and become
  // the start button's stage.
  bool chooseStage(const WalkStep& step) {
    if (!openMap()) return false;
    const std::string button = stageButtonOf(step);
    const int page = (step.stage - 1) / 7;
    auto shownPage = [&]() -> int {
      for (int p = 0; p < 64; ++p)
        if (GameObject* o = w_.find("PAGE_" + std::to_string(p)); o) return p;
      return -1;
    };
    for (int guard = 0; guard < 64 && shownPage() != page; ++guard) {
      const char* pager = shownPage() < page ? "PAGE_UP" : "PAGE_DOWN";
      if (!w_.find(pager)) {
        fail(std::string(pager) + " is not shown: stage " + std::to_string(step.stage) +
             " is not open");
        return false;
      }
      if (!press(pager)) return false;
    }
    if (!w_.find(button)) {
      fail(button + " is not shown: the stage is not open");
      return false;
    }
    if (!press(button)) return false;
    // Chosen means the start button's stage and the profile's mode both became the step's: a
    // refused hard choice of the stage already chosen in normal mode leaves the stage as it was.
    LobbyNavigation* start = w_.findObjectOfType<LobbyNavigation>();
    const DataManager* dm = DataManager::instance(w_);
    const std::string scene = "A_STAGE_" + std::to_string(step.stage);
    const int mode = step.kind == WalkStep::Hard ? 1 : 0;
    if (!start || start->stageScene != scene || !dm || dm->nowPlayer.difficulty != mode) {
      fail(button + " cannot be chosen");
      return false;
    }
    line("chose %s", button.c_str());
    return true;
  }
  bool press(const std::string& name) {
    line("press %s", name.c_str());
    serialAtPress_ = sceneSerial_;
    if (!pressObject(w_, name, afterTick_)) {
      fail(name + " cannot be touched");
      return false;
    }
    if (sceneChanged()) noteScene();
    return true;
  }
  // Flies the stage with the autopilot until its result panel has done its work.
  bool fly() {
    const std::string stage = scene_;
    const RunFigures before = currentFigures(w_);
    const double start = w_.time().time;
    Autopilot pilot;
    RunOutcome outcome = RunOutcome::Running;
    while (outcome == RunOutcome::Running) {
      if (w_.time().time - start > kMaxStageSeconds) {
        fail(stage + " timed out");
        return false;
      }
      pilot.drive(w_);
      tick();
      if (scene_ != stage) {
        fail(stage + " was left before its result");
        return false;
      }
      if (w_.time().frameCount % 9 == 0) outcome = currentOutcome(w_);
    }
    const double gameTime = w_.time().time - start;
    w_.input().setPointer(false, w_.input().pointerPosition());
    waitFor([] { return false; }, kResultWait);
    const RunFigures after = currentFigures(w_);
    line("%s: %s after %.1f s of game time; coins paid %.0f, stars %d", stage.c_str(),
         outcomeName(outcome, false), gameTime, after.coins - before.coins,
         after.stars - before.stars);
    // A result that goes on by itself (the final stage's ending) is followed back to the lobby.
    if (scene_ != stage && !waitFor([&] { return w_.activeSceneName() == "LOBBY"; }, kEndingWait)) {
      fail(scene_ + " did not lead back to the lobby");
      return false;
    }
    return true;
  }
  WalkReport fail(const std::string& why) {
    report_.failure = why;
    line("walk stopped: %s", why.c_str());
    return report_;
  }
  template <class... A>
  void line(const char* fmt, A... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, args...);
    out_ << buf << "\n";
  }

  World& w_;
  std::ostream& out_;
  std::function<void(World&)> afterTick_;
  WalkReport report_;
  std::string scene_;
  ObjRef camera_;  // the main camera of the scene last noted
  int sceneSerial_ = 0;
  int serialAtPress_ = 0;
};

}  // namespace

bool parseWalk(const std::string& text, std::vector<WalkStep>& out, std::string& error) {
  std::stringstream ss(text);
  std::string item;
  out.clear();
  while (std::getline(ss, item, ',')) {
    const size_t colon = item.find(':');
    const std::string word = item.substr(0, colon);
    WalkStep step;
    if (word == "start")
      step.kind = WalkStep::Start;
    else if (word == "replay")
      step.kind = WalkStep::Replay;
    else if (word == "next")
      step.kind = WalkStep::Next;
    else if (word == "lobby")
      step.kind = WalkStep::Lobby;
    else if (word == "stage")
      step.kind = WalkStep::Stage;
    else if (word == "hard")
      step.kind = WalkStep::Hard;
    else {
      error = "unknown walk step \"" + item + "\" (start, replay, next, lobby, stage:N, hard:N)";
      return false;
    }
    const bool choice = step.kind == WalkStep::Stage || step.kind == WalkStep::Hard;
    if (choice) {
      const std::string number = colon == std::string::npos ? "" : item.substr(colon + 1);
      char* end = nullptr;
      const long n = std::strtol(number.c_str(), &end, 10);
      if (number.empty() || *end != '\0' || n < 1 || n > 9999) {
        error = "walk step \"" + item + "\" needs a stage number (" + word + ":N)";
        return false;
      }
      step.stage = static_cast<int>(n);
    } else if (colon != std::string::npos) {
      error = "walk step \"" + item + "\" takes no number";
      return false;
    }
    out.push_back(step);
  }
  if (out.empty()) error = "no walk steps";
  return !out.empty();
}

bool pressObject(World& world, const std::string& name,
                 const std::function<void(World&)>& afterTick) {
  GameObject* o = world.find(name);
  if (!o) return false;
  // A button in the world is pressed only where the camera shows it.
  const std::optional<Vec2> point = touchPointOf(world, *o);
  if (!point) return false;
  const Vec2 at = *point;
  world.input().setPointer(true, at);
  world.tick();
  if (afterTick) afterTick(world);
  world.input().setPointer(false, at);
  world.tick();
  if (afterTick) afterTick(world);
  return true;
}

WalkReport walk(World& world, const std::vector<WalkStep>& steps, std::ostream& out,
                std::function<void(World&)> afterTick) {
  return Walker(world, out, std::move(afterTick)).run(steps);
}

int walkCommand(const Options& opt, const WorldSetup& setup, std::ostream& out) {
  std::vector<WalkStep> steps;
  std::string err;
  if (!parseWalk(opt.walk, steps, err)) {
    out << "skyfold: " << err << "\n";
    return 2;
  }
  WorldConfig cfg;
  cfg.seed = opt.seed;
  cfg.dataDir = opt.dataDir;
  DataFolder folder;
  if (!cfg.dataDir.empty()) folder.open(cfg.dataDir, out);
  auto world = std::make_unique<World>(cfg);
  world->platform().log().setEcho(false);
  // A first start in a fresh folder asks for a language unless the options give the device one.
  world->platform().setPreferredLocales(deviceLocales(opt));
  folder.attach(*world);
  if (!setup(*world, err)) {
    out << "skyfold: " << err << "\n";
    return 1;
  }
  // With the online back end, the stages walked are sent to be checked.
  StageRecorder recorder(contentFolder(opt), opt.seed);
  WalkReport r = walk(*world, steps, out, [&](World& w) { recorder.afterTick(w); });
  if (DataManager* dm = DataManager::instance(*world)) {
    const PlayerData& p = dm->nowPlayer;
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "profile: coins %.0f, stars %d, highest cleared stage %d, chosen stage %s",
                  static_cast<double>(p.coin), p.starTotal, p.highestCleared,
                  p.chosenStage.empty() ? "(none)" : p.chosenStage.c_str());
    out << buf << "\n";
  }
  out << "walk: " << (r.completed ? "completed" : "stopped") << " after " << r.scenes.size()
      << " scenes\n";
  const std::string notSaved = saveFailure(*world);
  if (!notSaved.empty()) out << "skyfold: the profile was not saved: " << notSaved << "\n";
  return r.completed && notSaved.empty() ? 0 : 1;
}

}  // namespace sky::app
