/*
 * Prepares a world for a stage that starts without the lobby, and reports on the run from outside.
 * bootPersistentObjects fills in whichever shared objects are missing; currentOutcome and
 * currentFigures then only read state, so they can be polled at any moment of a run.
 */
#include "game/run/stage_session.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/core/shared_audio.h"
#include "game/core/stage_context.h"
#include "game/player/craft_energy.h"
#include "game/run/run_result.h"

using namespace sky;

const char* outcomeName(RunOutcome o, bool timedOut) {
  // A timeout overrides the outcome, whatever it is.
  if (timedOut) return "timed out";
  switch (o) {
    case RunOutcome::Cleared:
      return "cleared";
    case RunOutcome::Died:
      return "died";
    default:
      return "running";
  }
}

void bootPersistentObjects(World& world, bool hard) {
  // Each object is created only when no instance is found, so a world that already has them gets
  // no second copy.
  if (!StageContext::instance(world)) {
    if (Template* t = world.findTemplate("GAME_MANAGERS")) {
      world.spawn(*t, Vec3(0), Quat(1, 0, 0, 0));
    } else {
      GameObject* o = world.create("EP_LV_MANAGER");
      o->add<StageContext>();
    }
  }
  if (!DataManager::instance(world)) {
    GameObject* o = world.create("DataManager");
    o->add<DataManager>();
  }
  // The shared sound players (track 4 is the coin sound), when the content has them.
  if (!world.instance<SharedAudio>())
    if (Template* t = world.findTemplate("AOUDIO_PUBLIC"))
      world.spawn(*t, Vec3(0), Quat(1, 0, 0, 0));
  // The mode is written on every call, including to a profile that existed before.
  if (DataManager* dm = DataManager::instance(world)) dm->nowPlayer.difficulty = hard ? 1 : 0;
}

RunOutcome currentOutcome(World& world) {
  // The clear is tested first, so it wins if both panels have been shown.
  if (stageClearShown(world)) return RunOutcome::Cleared;
  if (gameOverShown(world)) return RunOutcome::Died;
  return RunOutcome::Running;
}

RunFigures currentFigures(World& world) {
  // Figures whose source object is missing keep their default of 0.
  RunFigures f;
  if (StageContext* lv = StageContext::instance(world)) f.coinScore = lv->coinScore;
  if (DataManager* dm = DataManager::instance(world)) {
    f.coins = dm->nowPlayer.coin;
    f.stars = dm->nowPlayer.starTotal;
  }
  if (GameObject* craft = world.find("PLAYER_PLANE_0(Clone)"))
    if (CraftEnergy* e = craft->get<CraftEnergy>()) f.energy = e->energy;
  return f;
}
