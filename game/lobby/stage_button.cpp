/*
 * Decides whether a stage button is shown, what blocks its stage and which stars it displays, and
 * passes a pressed button to the mission panel. Progress is copied from the profile in a one-time
 * set-up that start, press and lock each trigger, so callers need no fixed order among them. A
 * second component switches on the hard-mode buttons as it awakes.
 */
#include "game/lobby/stage_button.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/core/stage_context.h"
#include "game/lobby/lobby_touch.h"
#include "game/lobby/mission_panel.h"

namespace {
constexpr int kFaces = 3;

// "A_STAGE_12_H" becomes "A_STAGE_12", so both modes of a stage share one scene name; a name
// without the suffix comes back unchanged.
std::string withoutHardSuffix(const std::string& name) {
  const std::string suffix = kHardSuffix;
  if (name.size() >= suffix.size() &&
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    return name.substr(0, name.size() - suffix.size());
  return name;
}
}  // namespace

// --- STAGE_BUTTEN ---

void StageButton::fields(sky::FieldVisitor& v) {
  v.field("THIS_ST_NUM", stageNumber);
  v.field("THIS_TOTAL_STAR", starsToOpen);
  v.field("FINAL_NUM", highestCleared);
  v.field("CLEAR_ALL", openLook);
  sky::numberedFields(v, "ST_CLEAR_", starFlags, 1, "_NUMBER");
  v.field("SELECT_NAME", stageName);
  sky::numberedFields(v, "ST_STAR_", starMarks);
  v.field("FACE", speaker, sky::FieldRange{0, kFaces - 1});
  v.field("Stage_difficulty", difficulty, sky::FieldRange{0, 1});
  v.field("COMING", comingSoon);
}

void StageButton::start() {
  setUp();
}

void StageButton::onPointerDown() {
  press();
}

bool StageButton::starsMet() const {
  const DataManager* dm = DataManager::instance(world());
  return (dm ? dm->nowPlayer.starTotal : 0) >= starsToOpen;
}

bool StageButton::built() const {
  return world().hasScene(stageName.empty() ? withoutHardSuffix(object().name()) : stageName);
}

// A k outside 1 to 4 reads as not earned.
int32_t StageButton::flag(int k) const {
  switch (k) {
    case 1:
      return starFlags[0];
    case 2:
      return starFlags[1];
    case 3:
      return starFlags[2];
    case 4:
      return starFlags[3];
    default:
      return 0;
  }
}

StageLock StageButton::lock() {
  setUp();
  // Hard mode opens once highestCleared reaches 41, so at 40 a hard button reports 41 as the stage
  // to clear.
  if (hard() && !HardModeButtons::open(highestCleared))
    return {StageLock::HardMode, HardModeButtons::kHardModeAfter + 1};
  if (highestCleared + 1 < stageNumber) return {StageLock::StageBefore, stageNumber - 1};
  if (!built()) return {StageLock::Coming, 0};
  if (!starsMet()) return {StageLock::Stars, starsToOpen};
  return {};
}

// Normal and hard mode have separate star arrays, so hard() picks which one is read; without a
// profile all four flags become 0.
void StageButton::readFlags() {
  // Stage numbers index the profile's star arrays through checked reads: a stage beyond them has
  // earned nothing.
  const DataManager* dm = DataManager::instance(world());
  for (int k = 1; k <= 4; ++k) {
    const std::vector<int32_t>* stars = dm ? dm->nowPlayer.starArray(k, hard()) : nullptr;
    starFlags[static_cast<size_t>(k - 1)] = stars ? stageEntry(*stars, stageNumber) : 0;
  }
}

void StageButton::setUp() {
  // Later calls return here, so highestCleared and starsToOpen keep their first values even if the
  // profile changes afterwards.
  if (setUp_) return;
  setUp_ = true;
  sky::World& w = world();
  const DataManager* dm = DataManager::instance(w);
  const StageContext* lv = StageContext::instance(w);
  const int n = stageNumber;
  if (lv) starsToOpen = hard() ? lv->hThisTotalStar(n) : lv->thisTotalStar(n);
  highestCleared = dm ? dm->nowPlayer.highestCleared : 0;
  stageName = withoutHardSuffix(object().name());
  const bool coming = !built();
  setObjectActive(comingSoon, coming);
  // With highestCleared 11, stage 12 stays visible and stage 13 hides itself.
  if (highestCleared + 1 < n) {
    // The stage before it is not cleared yet.
    object().setActive(false);
  } else if (starsMet() && !coming) {
    setObjectActive(openLook, true);
  }
  readFlags();
  // Only a flag of exactly 1 shows its mark; any other value hides it.
  for (int k = 1; k <= 4; ++k) setObjectActive(starMarks[static_cast<size_t>(k - 1)], flag(k) == 1);
  if (starFlags[0] == 1) setObjectActive(openLook, true);
}

// Set-up runs only once, so the flags are read again here to give the panel the profile's current
// stars. Without a panel the press ends there.
void StageButton::press() {
  setUp();
  // The mode is set only when the stage is chosen (or restored), not by a press that may still
  // be refused or turn into a swipe.
  readFlags();
  if (MissionPanel* m = MissionPanel::instance(world())) m->showStage(*this);
}

// --- H_STAGE ---

void HardModeButtons::fields(sky::FieldVisitor& v) {
  v.field("H_STAGE_ALL", buttons);
}

void HardModeButtons::awake() {
  const DataManager* dm = DataManager::instance(world());
  // Without a data manager the buttons stay as the scene has them.
  if (dm && open(dm->nowPlayer.highestCleared)) showHardModeButtons();
}

void HardModeButtons::showHardModeButtons() {
  for (const sky::ObjRef& o : buttons) setObjectActive(o, true);
}
