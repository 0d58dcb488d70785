#include "game/run/mc_button.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/run/mission_clear.h"
#include "game/run/run_result.h"

SKY_REGISTER_COMPONENT(MC_BUTTON);

void MC_BUTTON::fields(sky::FieldVisitor& v) {
  v.field("REPLAY", REPLAY);
  v.field("NEXT_STGAGE", NEXT_STGAGE);
  v.field("LOBBY_STGAGE", LOBBY_STGAGE);
  v.field("NOW_Stage_Scene", NOW_Stage_Scene);
  v.field("NEXT_Stage_Scene", NEXT_Stage_Scene);
  v.field("MC", MC);
  v.field("PP_C", PP_C);
  v.field("BLACK_SCREEN", BLACK_SCREEN);
}

void MC_BUTTON::onPointerUpAsButton() {
  sky::World& w = world();
  // NOTE: a scene that is not built is never loaded: the next stage falls back to the lobby, and
  // with no lobby either the touch is ignored, so the panel stays usable instead of the game
  // waiting behind the black screen at a tenth of its speed for ever.
  std::string target;
  if (REPLAY) {
    target = w.activeSceneName();
  } else if (NEXT_STGAGE) {
    if (!MC) {
      w.log("MC_BUTTON: no MISSION_CLEAR set, next stage unknown");
      return;
    }
    target = stageSceneName(MC->FINAL_ST_NUM + 1);
    if (!w.hasScene(target)) {
      w.log("MC_BUTTON: no scene " + target + "; going to the lobby instead");
      target = kLobbyScene;
    }
  } else if (LOBBY_STGAGE) {
    target = kLobbyScene;
  }
  if (target.empty()) return;
  if (!w.hasScene(target)) {
    w.log("MC_BUTTON: no scene " + target + " to go to; the panel stays");
    return;
  }

  sky::GameObject* ctrl = find("PLAYER_CTRL");
  PP_C = ctrl ? ctrl->get<PP_CTRL>() : nullptr;
  if (PP_C) {
    PP_C->TIME_SPEED = 0.1f;
    PP_C->TIME_SPEED_STOP = 0.1f;
  }
  w.setTimeScale(0.1f);

  if (REPLAY) {
    NOW_Stage_Scene = target;
    startRoutine("REPLAY_C", REPLAY_C());
  } else if (NEXT_STGAGE && target != kLobbyScene) {
    NEXT_Stage_Scene = target;
    if (DataManager* dm = DataManager::instance(w)) dm->nowPlayer.ST_NUMBER_d = NEXT_Stage_Scene;
    startRoutine("NEXT_STGAGE_C", NEXT_STGAGE_C());
  } else {
    startRoutine("LOBBY_C", LOBBY_C());
  }
}

// `scene` is taken by value because the routine outlives the caller's string, such as the
// temporary made from "LOBBY". At scale 0.1 the two waits take about 0.5 s and 0.7 s of real time.
sky::Routine MC_BUTTON::fadeAndLoad(std::string scene) {
  co_await sky::wait(kFadeWait);
  world().setTimeScale(0.1f);
  if (BLACK_SCREEN) BLACK_SCREEN->setActive(true);
  co_await sky::wait(kBlackWait);
  world().loadScene(scene);
}

sky::Routine MC_BUTTON::REPLAY_C() {
  return fadeAndLoad(NOW_Stage_Scene);
}
sky::Routine MC_BUTTON::NEXT_STGAGE_C() {
  return fadeAndLoad(NEXT_Stage_Scene);
}
sky::Routine MC_BUTTON::LOBBY_C() {
  return fadeAndLoad(kLobbyScene);
}
