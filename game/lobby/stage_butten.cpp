/*
 * Runs a stage map button, from its set-up to the press that hands it to the mission manager, and
 * switches on the hard-mode objects when the profile allows. Set-up copies the profile's progress
 * into the button once, and start, press and lock all go through it, so whichever comes first does
 * the work. Star flags are read again on each press.
 */
#include "game/lobby/stage_butten.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/core/ep_lv_manager.h"
#include "game/lobby/lobby_touch.h"
#include "game/lobby/mission_manager.h"

SKY_REGISTER_COMPONENT(STAGE_BUTTEN);
SKY_REGISTER_COMPONENT(H_STAGE);

namespace {
constexpr int kFaces = 3;

// The length check keeps the unsigned subtraction from wrapping on a name shorter than the suffix.
std::string withoutHardSuffix(const std::string& name) {
  const std::string suffix = kHardSuffix;
  if (name.size() >= suffix.size() &&
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    return name.substr(0, name.size() - suffix.size());
  return name;
}
}  // namespace

// --- STAGE_BUTTEN ---

void STAGE_BUTTEN::fields(sky::FieldVisitor& v) {
  v.field("THIS_ST_NUM", THIS_ST_NUM);
  v.field("THIS_TOTAL_STAR", THIS_TOTAL_STAR);
  v.field("FINAL_NUM", FINAL_NUM);
  v.field("CLEAR_ALL", CLEAR_ALL);
  sky::numberedFields(v, "ST_CLEAR_", starFlags, 1, "_NUMBER");
  v.field("SELECT_NAME", SELECT_NAME);
  sky::numberedFields(v, "ST_STAR_", starMarks);
  v.field("FACE", FACE, sky::FieldRange{0, kFaces - 1});
  v.field("Stage_difficulty", Stage_difficulty, sky::FieldRange{0, 1});
  v.field("COMING", COMING);
}

void STAGE_BUTTEN::start() {
  setUp();
}

void STAGE_BUTTEN::onPointerDown() {
  press();
}

// Without a data manager the player counts as holding 0 stars.
bool STAGE_BUTTEN::starsMet() const {
  const DataManager* dm = DataManager::instance(world());
  return (dm ? dm->nowPlayer.STAR_TOTAL : 0) >= THIS_TOTAL_STAR;
}

// SELECT_NAME may still be empty before set-up, so the object's own name stands in.
bool STAGE_BUTTEN::built() const {
  return world().hasScene(SELECT_NAME.empty() ? withoutHardSuffix(object().name()) : SELECT_NAME);
}

int32_t STAGE_BUTTEN::flag(int k) const {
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

// The order decides which reason is reported when several apply: a stage that is both unbuilt and
// short of stars reports Coming.
StageLock STAGE_BUTTEN::lock() {
  setUp();
  if (hard() && !H_STAGE::open(FINAL_NUM))
    return {StageLock::HardMode, H_STAGE::kHardModeAfter + 1};
  // With FINAL_NUM 7, stage 9 gives 8 < 9 and names stage 8, while stage 8 passes.
  if (FINAL_NUM + 1 < THIS_ST_NUM) return {StageLock::StageBefore, THIS_ST_NUM - 1};
  if (!built()) return {StageLock::Coming, 0};
  if (!starsMet()) return {StageLock::Stars, THIS_TOTAL_STAR};
  return {};
}

void STAGE_BUTTEN::readFlags() {
  // Stage numbers index the profile's star arrays through checked reads: a stage beyond them has
  // earned nothing.
  const DataManager* dm = DataManager::instance(world());
  for (int k = 1; k <= 4; ++k) {
    const std::vector<int32_t>* stars = dm ? dm->nowPlayer.starArray(k, hard()) : nullptr;
    starFlags[static_cast<size_t>(k - 1)] = stars ? stageEntry(*stars, THIS_ST_NUM) : 0;
  }
}

void STAGE_BUTTEN::setUp() {
  if (setUp_) return;
  setUp_ = true;
  sky::World& w = world();
  const DataManager* dm = DataManager::instance(w);
  const EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(w);
  const int n = THIS_ST_NUM;
  // Without a level manager the value from the fields stays.
  if (lv) THIS_TOTAL_STAR = hard() ? lv->hThisTotalStar(n) : lv->thisTotalStar(n);
  FINAL_NUM = dm ? dm->nowPlayer.FINAL_NUM : 0;
  // The name has to be set before built() is asked, which looks the scene up by it.
  SELECT_NAME = withoutHardSuffix(object().name());
  const bool coming = !built();
  setObjectActive(COMING, coming);
  if (FINAL_NUM + 1 < n) {
    // The stage before it is not cleared yet.
    object().setActive(false);
  } else if (starsMet() && !coming) {
    setObjectActive(CLEAR_ALL, true);
  }
  // The marks below show what readFlags stores, so it runs first.
  readFlags();
  for (int k = 1; k <= 4; ++k) setObjectActive(starMarks[static_cast<size_t>(k - 1)], flag(k) == 1);
  // An earned first star shows the open look even if the star total is below what the stage asks
  // for.
  if (starFlags[0] == 1) setObjectActive(CLEAR_ALL, true);
}

void STAGE_BUTTEN::press() {
  setUp();
  // The mode is set only when the stage is chosen (or restored), not by a press that may still
  // be refused or turn into a swipe.
  readFlags();
  if (MISSION_MANAGER* m = MISSION_MANAGER::instance(world())) m->showStage(*this);
}

// --- H_STAGE ---

void H_STAGE::fields(sky::FieldVisitor& v) {
  v.field("H_STAGE_ALL", H_STAGE_ALL);
}

void H_STAGE::awake() {
  const DataManager* dm = DataManager::instance(world());
  if (dm && open(dm->nowPlayer.FINAL_NUM)) H_STAGE_ENABLE();
}

// Objects are only ever switched on here; closed hard mode leaves them as the scene has them.
void H_STAGE::H_STAGE_ENABLE() {
  for (const sky::ObjRef& o : H_STAGE_ALL) setObjectActive(o, true);
}
