/*
 * Carries one practice through scene loads as a small state machine driven by update. begin aims
 * the registered instance at a scene and asks for the load; update sees the load counter change,
 * then either arranges the stage or destroys the object when another scene is active. After that
 * it waits for the boss group, adds up frame time and stops at the first clear or game over.
 * finish offers a cleared time to the stored table before showResult rewrites the panels, so the
 * best shown already takes this flight into account.
 */
#include "game/run/practice_run.h"

#include <vector>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"
#include "game/enemies/hidden_groups.h"
#include "game/run/practice_times.h"
#include "game/run/run_result.h"

namespace {

constexpr const char* kStartVolumePath = "MAIN_CTRL/EP_START";
constexpr const char* kUsualZonePath = "STAGE/BOSS_ZONE";
constexpr const char* kZoneSuffix = "_ZONE";

// The result panels' pieces a practice result changes (both panels name them alike).
constexpr const char* kPanelNames[] = {"MISSION_CLEAR", "DEAD_PANNEL_1"};

// The size test comes first because the subtraction is unsigned and would wrap for a name shorter
// than the tail.
bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

/// The boss zone: "STAGE/BOSS_ZONE", or a root "<class>_ZONE" of a boss whose zone stands alone.
sky::GameObject* findBossZone(sky::World& w) {
  if (sky::GameObject* zone = w.find(kUsualZonePath)) return zone;
  std::vector<sky::GameObject*> roots;
  w.roots(roots);
  // A root with the right suffix counts only when it also carries RevealOnStart; the first match
  // wins.
  for (sky::GameObject* r : roots)
    if (r && endsWith(r->name(), kZoneSuffix) && r->get<RevealOnStart>()) return r;
  return nullptr;
}

void setActive(sky::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

void relabel(sky::GameObject* button, const char* key) {
  if (!button) return;
  if (sky::GameObject* label = button->findChild("LABEL"))
    if (auto* text = label->get<sky::UIText>()) text->textKey = key;
}

/// A line of the practice result in the panel's notice slot.
void addLine(sky::World& w, sky::GameObject& slot, const char* name, const char* key,
             std::string arg, float offsetY, sky::Color color) {
  sky::GameObject* line = w.create(name, &slot);
  auto* text = line->add<sky::UIText>();
  text->textKey = key;
  text->text = std::move(arg);
  text->fontSize = 28;
  text->color = color;
  text->rect.anchor = {0.5f, 0.5f};
  text->rect.offset = {0, offsetY};
  text->rect.size = {0, 0};
  text->sortingOrder = 42;
}

}  // namespace

// The name check keeps the answer null while the instance still waits for its stage to load from
// another scene, and after a different scene has taken over but update has not yet removed the
// object.
PracticeRun* PracticeRun::current(sky::World& world) {
  PracticeRun* p = world.instance<PracticeRun>();
  return p && p->stageScene == world.activeSceneName() ? p : nullptr;
}

bool PracticeRun::begin(sky::World& world, int stageNumber, bool hard) {
  const std::string scene = stageSceneName(stageNumber);
  if (!world.hasScene(scene)) {
    world.log("practice: no scene " + scene + "; nothing to practise");
    return false;
  }
  PracticeRun* p = world.instance<PracticeRun>();
  if (!p) {
    sky::GameObject* o = world.create(kObjectName);
    p = o->add<PracticeRun>();
  }
  p->stageScene = scene;
  p->stageNumber = stageNumber;
  p->hard = hard;
  // A reused instance takes the present count, so the load asked for below is the next change
  // update sees.
  p->seenLoad_ = world.sceneLoadCount();
  if (DataManager* dm = DataManager::instance(world)) dm->nowPlayer.difficulty = hard ? 1 : 0;
  world.log("practice: " + scene + (hard ? " (hard)" : "") + " from its boss");
  world.loadScene(scene);
  return true;
}

void PracticeRun::fields(sky::FieldVisitor& v) {
  v.field("STAGE", stageScene);
  v.field("STAGE_NUMBER", stageNumber);
  v.field("HARD", hard);
  v.field("BOSS_SHOWN", bossShown);
  v.field("FIGHT_TIME", fightTime);
  v.field("FINISHED", finished);
  v.field("NEW_BEST", newBest);
}

void PracticeRun::awake() {
  sky::World& w = world();
  PracticeRun* older = w.instance<PracticeRun>();
  if (older && older != this) w.destroy(&older->object());
  w.setInstance(this);
  w.keepAcrossScenes(&object());
  seenLoad_ = w.sceneLoadCount();
}

void PracticeRun::update() {
  sky::World& w = world();
  // Counting loads instead of comparing names also catches a reload of the same stage, which has
  // to be arranged again with its flags cleared.
  if (w.sceneLoadCount() != seenLoad_) {
    seenLoad_ = w.sceneLoadCount();
    if (w.activeSceneName() != stageScene) {
      // Back to the map (or anywhere else): the practice is over.
      w.log("practice: " + stageScene + " left");
      w.destroy(&object());
      return;
    }
    arrangeStage();
  }
  if (w.activeSceneName() != stageScene || finished) return;
  // The clock is set to 0 in the frame that first finds the group active and grows from the next
  // one: later frames of 0.02, 0.02 and 0.03 give 0.07. Until the group has shown, no result is
  // looked for.
  if (!bossShown) {
    sky::GameObject* group = bossGroup_.get();
    bossShown = group && group->activeInHierarchy();
    if (!bossShown) return;
    fightTime = 0;
  } else {
    fightTime += deltaTime();
  }
  // Clear is tested first, so a frame in which both are shown counts as cleared.
  if (stageClearShown(w))
    finish(true);
  else if (gameOverShown(w))
    finish(false);
}

void PracticeRun::arrangeStage() {
  sky::World& w = world();
  bossShown = finished = newBest = false;
  fightTime = 0;
  sky::GameObject* zone = findBossZone(w);
  zone_ = zone;
  // Without a group bossShown stays false, so update does not reach finish and the result panels
  // keep their usual contents.
  bossGroup_ = zone ? zone->findChild("GROUP") : nullptr;
  if (!zone || !bossGroup_) {
    w.log("practice: " + stageScene + " has no boss zone; it is flown as it is");
    return;
  }
  // The waves on the way are left out (the boss zone is revealed the same way, so it stays).
  if (sky::GameObject* stage = w.find("STAGE")) {
    for (sky::GameObject* c : stage->children())
      if (c != zone && c->get<RevealOnStart>()) w.destroy(c);
  }
  // The opening talk belongs to the stage's start, not to the fight.
  if (sky::GameObject* talk = w.find("STORY")) w.destroy(talk);
  // On the start volume, the zone reveals its group at the first contacts of the stage.
  if (sky::GameObject* start = w.find(kStartVolumePath)) zone->setPosition(start->position());
}

void PracticeRun::finish(bool cleared) {
  sky::World& w = world();
  finished = true;
  bool writable = true;
  // When the file cannot be read, the table comes back empty with writable false: the time can
  // still show as a best on the panel, but is not written.
  PracticeTimes times = loadPracticeTimes(w, &writable);
  if (cleared) {
    newBest = times.offer(stageNumber, hard, fightTime);
    if (newBest && writable) savePracticeTimes(w, times);
    w.log("practice: " + stageScene + " boss down in " + formatPracticeTime(fightTime) +
          (newBest ? " (best)" : ""));
  }
  const std::optional<double> best = times.best(stageNumber, hard);
  // -1 stands for no best; for a failed flight showResult adds the best line only when the value
  // is positive.
  showResult(cleared, best.value_or(-1));
}

void PracticeRun::showResult(bool cleared, double best) {
  sky::World& w = world();
  // Both panels are rewritten whichever result came; a missing button is passed over, as setActive
  // and relabel accept null.
  for (const char* panelName : kPanelNames) {
    sky::GameObject* panel = w.find(panelName);
    if (!panel) continue;
    setActive(panel->findDescendant("NEXT_BUTTON"), false);
    setActive(panel->findDescendant("WATCH_BUTTON"), false);
    relabel(panel->findDescendant("REPLAY_BUTTON"), "result.practice.retry");
    relabel(panel->findDescendant("LOBBY_BUTTON"), "result.practice.map");
    sky::GameObject* slot = panel->findDescendant("NOTICE_SLOT");
    if (!slot) continue;
    // Nothing is saved in practice: the slot's save notice has nothing to say here.
    setActive(slot->findDescendant("SAVE_NOTICE"), false);
    const sky::Color gold{1.f, 0.85f, 0.3f, 1.f};
    const sky::Color white{1.f, 1.f, 1.f, 1.f};
    if (cleared) {
      addLine(w, *slot, "PRACTICE_TIME", "result.practice.time", formatPracticeTime(fightTime), -8,
              white);
      addLine(w, *slot, "PRACTICE_BEST",
              newBest ? "result.practice.new_best" : "result.practice.best",
              formatPracticeTime(best), 28, gold);
    } else {
      addLine(w, *slot, "PRACTICE_TIME", "result.practice.failed", "", -8, white);
      if (best > 0)
        addLine(w, *slot, "PRACTICE_BEST", "result.practice.best", formatPracticeTime(best), 28,
                gold);
    }
  }
}
