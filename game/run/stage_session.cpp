#include "game/run/stage_session.h"

#include "engine/core/world.h"
#include "game/core/aoudio_public.h"
#include "game/core/data_manager.h"
#include "game/core/ep_lv_manager.h"
#include "game/player/pp_energy.h"
#include "game/run/run_result.h"

using namespace sky;

const char* outcomeName(RunOutcome o, bool timedOut) {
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
  if (!EP_LV_MANAGER::instance(world)) {
    if (Template* t = world.findTemplate("GAME_MANAGERS")) {
      world.spawn(*t, Vec3(0), Quat(1, 0, 0, 0));
    } else {
      GameObject* o = world.create("EP_LV_MANAGER");
      o->add<EP_LV_MANAGER>();
    }
  }
  if (!DataManager::instance(world)) {
    GameObject* o = world.create("DataManager");
    o->add<DataManager>();
  }
  // The shared sound players (track 4 is the coin sound), when the content has them.
  if (!world.instance<AOUDIO_PUBLIC>())
    if (Template* t = world.findTemplate("AOUDIO_PUBLIC"))
      world.spawn(*t, Vec3(0), Quat(1, 0, 0, 0));
  if (DataManager* dm = DataManager::instance(world)) dm->nowPlayer.Stage_difficulty = hard ? 1 : 0;
}

RunOutcome currentOutcome(World& world) {
  if (stageClearShown(world)) return RunOutcome::Cleared;
  if (gameOverShown(world)) return RunOutcome::Died;
  return RunOutcome::Running;
}

RunFigures currentFigures(World& world) {
  RunFigures f;
  if (EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(world)) f.coinScore = lv->COIN_SCORE;
  if (DataManager* dm = DataManager::instance(world)) {
    f.coins = dm->nowPlayer.coin;
    f.stars = dm->nowPlayer.STAR_TOTAL;
  }
  if (GameObject* craft = world.find("PLAYER_PLANE_0(Clone)"))
    if (PP_ENERGY* e = craft->get<PP_ENERGY>()) f.energy = e->PP_ENEGY;
  return f;
}
