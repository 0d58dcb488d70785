/*
 * Turns taps on scene objects into menu actions: a pointer release becomes a ray from the main
 * camera, and the name of the object it hits picks between starting the stage, loading the lobby
 * scene and triggering the lobby animator. Starting goes through startStage, which stores the
 * chosen scene and hands over to the Paten1 routine for the delayed load.
 */
#include "game/run/next_scene.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/run/score_reporter.h"

SKY_REGISTER_COMPONENT(NEXT_SCENE);

void NEXT_SCENE::fields(sky::FieldVisitor& v) {
  v.field("log", log);
  v.field("Stage_Scene", Stage_Scene);
  v.field("FINAL_ST_NUM", FINAL_ST_NUM);
  v.field("PN", PN);
  v.field("BLACK_SCREEN", BLACK_SCREEN);
  v.field("MOVE_SLIDE_MG", MOVE_SLIDE_MG);
  v.field("LOBBY_animator", LOBBY_animator);
}

void NEXT_SCENE::start() {
  if (LOBBY_animator) LOBBY_animator->setFloat("LOBBY_Speed", 33);
  sky::GameObject* relay = find("PP_NOMAL");
  PN = relay ? relay->get<PP_NOMAR>() : nullptr;
  DataManager* dm = DataManager::instance(world());
  if (dm) FINAL_ST_NUM = dm->nowPlayer.FINAL_ST_NUM;
  // The remembered stage, until the stage map writes its choice.
  if (Stage_Scene.empty())
    Stage_Scene = checkedStageScene(world(), dm ? dm->nowPlayer.ST_NUMBER_d : "");
}

void NEXT_SCENE::update() {
  sky::World& w = world();
  if (!w.input().pointerUp()) return;
  sky::Camera* cam = w.mainCamera();
  if (!cam) return;
  sky::Vec3 origin, dir;
  cam->screenRay(w.input().pointerPosition(), origin, dir);
  sky::RayHit hit;
  // A release that hits nothing within kRayLength is ignored.
  if (!w.physics().raycast(origin, dir, kRayLength, hit) || !hit.object) return;
  const std::string& name = hit.object->name();
  DataManager* dm = DataManager::instance(w);
  if (name == "STAGE_START") {
    startStage();
  } else if (name == "POUSE") {
    w.loadScene("LOBBY");
  } else if (name == "NEXT") {
    if (dm) dm->SaveData();
    if (LOBBY_animator) LOBBY_animator->setTrigger("LOBBY_2");
  } else if (name == "BACK") {
    if (LOBBY_animator) LOBBY_animator->setTrigger("LOBBY_3");
  }
}

void NEXT_SCENE::startStage() {
  sky::World& w = world();
  DataManager* dm = DataManager::instance(w);
  if (dm && w.platform().network().reachable()) {
    if (ScoreReporter* r = findScoreReporter(w); r && r->signedIn()) {
      // The answer can arrive after this component is gone, so the callback holds a Ref and tests
      // it before writing log; a captured this could dangle.
      sky::Ref<NEXT_SCENE> self(this);
      r->reportScore(dm->nowPlayer.TOTAL_SCORE, [self](bool ok) {
        if (NEXT_SCENE* s = self.get()) s->log = ok ? "True" : "False";
      });
    }
  }
  if (MOVE_SLIDE_MG) MOVE_SLIDE_MG->setActive(false);
  // The checked name replaces Stage_Scene first, so the saved ST_NUMBER_d and the name Paten1
  // starts from agree.
  Stage_Scene = checkedStageScene(w, Stage_Scene);
  if (dm) {
    dm->nowPlayer.ST_NUMBER_d = Stage_Scene;
    dm->SaveData();
  }
  startRoutine("Paten1", Paten1());
}

sky::Routine NEXT_SCENE::Paten1() {
  if (BLACK_SCREEN) BLACK_SCREEN->setActive(true);
  co_await sky::wait(kStartWait1);
  co_await sky::wait(kStartWait2);
  world().loadScene(checkedStageScene(world(), Stage_Scene));
}
