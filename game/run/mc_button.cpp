/*
 * Handles a tap on a result button: slows game time, picks the target scene from the button's
 * flags and loads it through one shared fade routine.
 */
#include "game/run/mc_button.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/run/mission_clear.h"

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
  sky::GameObject* ctrl = find("PLAYER_CTRL");
  PP_C = ctrl ? ctrl->get<PP_CTRL>() : nullptr;
  if (PP_C) {
    PP_C->TIME_SPEED = 0.1f;
    PP_C->TIME_SPEED_STOP = 0.1f;
  }
  // The stage clear may have stopped time at scale 0. The fade's waits count game time, so they
  // need a scale above 0 to end.
  w.setTimeScale(0.1f);

  if (REPLAY) {
    NOW_Stage_Scene = w.activeSceneName();
    startRoutine("REPLAY_C", REPLAY_C());
  }
  if (NEXT_STGAGE) {
    if (MC) {
      // FINAL_ST_NUM is filled in when the stage clear activates; stage 5 gives "A_STAGE_6". The
      // name also goes into the profile in memory, but is not saved here.
      NEXT_Stage_Scene = "A_STAGE_" + std::to_string(MC->FINAL_ST_NUM + 1);
      if (DataManager* dm = DataManager::instance(w)) dm->nowPlayer.ST_NUMBER_d = NEXT_Stage_Scene;
      startRoutine("NEXT_STGAGE_C", NEXT_STGAGE_C());
    } else {
      w.log("MC_BUTTON: no MISSION_CLEAR set, next stage unknown");
    }
  }
  if (LOBBY_STGAGE) startRoutine("LOBBY_C", LOBBY_C());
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
  return fadeAndLoad("LOBBY");
}
