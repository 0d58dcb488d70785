/*
 * Turns a tap on a result-panel button into a delayed scene change. The touch handler settles the
 * target scene from the flag that is set and gives up, with time and profile untouched, when that
 * scene is not built. Otherwise it slows game time, stores the target where the routine will read
 * it, and starts the matching routine. The routines differ just in the scene name they hand to the
 * shared fade.
 */
#include "game/run/result_button.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/run/run_result.h"
#include "game/run/stage_clear.h"

void ResultButton::fields(sky::FieldVisitor& v) {
  v.field("REPLAY", unusedReplay);
  v.field("NEXT_STGAGE", unusedNextStage);
  v.field("LOBBY_STGAGE", unusedLobbyStage);
  v.field("NOW_Stage_Scene", stageScene);
  v.field("NEXT_Stage_Scene", nextStageScene);
  v.field("MC", stageClear);
  v.field("PP_C", steering);
  v.field("BLACK_SCREEN", blackScreen);
}

void ResultButton::onPointerUpAsButton() {
  sky::World& w = world();
  // NOTE: a scene that is not built is never loaded: the next stage falls back to the lobby, and
  // with no lobby either the touch is ignored, so the panel stays usable instead of the game
  // waiting behind the black screen at a tenth of its speed for ever.
  std::string target;
  if (unusedReplay) {
    target = w.activeSceneName();
  } else if (unusedNextStage) {
    if (!stageClear) {
      w.log("MC_BUTTON: no MISSION_CLEAR set, next stage unknown");
      return;
    }
    // Winning stage 7 gives "A_STAGE_8"; if that scene is not built, the target becomes the lobby.
    target = stageSceneName(stageClear->stageNumber + 1);
    if (!w.hasScene(target)) {
      w.log("MC_BUTTON: no scene " + target + "; going to the lobby instead");
      target = kLobbyScene;
    }
  } else if (unusedLobbyStage) {
    target = kLobbyScene;
  }
  if (target.empty()) return;
  if (!w.hasScene(target)) {
    w.log("MC_BUTTON: no scene " + target + " to go to; the panel stays");
    return;
  }

  sky::GameObject* ctrl = find("PLAYER_CTRL");
  steering = ctrl ? ctrl->get<Steering>() : nullptr;
  if (steering) {
    steering->touchTimeScale = 0.1f;
    steering->liftedTimeScale = 0.1f;
  }
  // The fade's waits count game time, which StageClear brings to a stop behind its panel, so they
  // need a scale above zero to end. At 0.1 the first wait of 0.05 lasts about half a real second.
  w.setTimeScale(0.1f);

  if (unusedReplay) {
    stageScene = target;
    startRoutine(&ResultButton::reloadStage);
  } else if (unusedNextStage && target != kLobbyScene) {
    nextStageScene = target;
    if (DataManager* dm = DataManager::instance(w)) dm->nowPlayer.chosenStage = nextStageScene;
    startRoutine(&ResultButton::loadNextStage);
  } else {
    startRoutine(&ResultButton::loadLobby);
  }
}

// The name is taken by value so that the coroutine owns it across its waits; a reference could
// outlive its string.
sky::Routine ResultButton::fadeAndLoad(std::string scene) {
  co_await sky::wait(kFadeWait);
  world().setTimeScale(0.1f);
  if (blackScreen) blackScreen->setActive(true);
  co_await sky::wait(kBlackWait);
  world().loadScene(scene);
}

sky::Routine ResultButton::reloadStage() {
  return fadeAndLoad(stageScene);
}
sky::Routine ResultButton::loadNextStage() {
  return fadeAndLoad(nextStageScene);
}
sky::Routine ResultButton::loadLobby() {
  return fadeAndLoad(kLobbyScene);
}

std::span<const sky::NamedRoutine<ResultButton>> ResultButton::routines() {
  static const sky::NamedRoutine<ResultButton> kList[] = {
      {"REPLAY_C", &ResultButton::reloadStage},
      {"NEXT_STGAGE_C", &ResultButton::loadNextStage},
      {"LOBBY_C", &ResultButton::loadLobby}};
  return kList;
}
