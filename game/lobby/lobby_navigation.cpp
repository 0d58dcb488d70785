/*
 * Turns touch releases on the lobby's named objects into scene loads and animation triggers.
 * Starting a stage reports the score if possible, settles the scene name, saves the profile and
 * then hands over to a routine that loads the scene after a dark pause. The scene name is shared
 * with the stage map, which may write it at any time before the start.
 */
#include "game/lobby/lobby_navigation.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/run/score_reporter.h"

void LobbyNavigation::fields(sky::FieldVisitor& v) {
  v.field("log", log);
  v.field("Stage_Scene", stageScene);
  v.field("FINAL_ST_NUM", stageNumber);
  v.field("PN", relay);
  v.field("BLACK_SCREEN", blackScreen);
  v.field("MOVE_SLIDE_MG", swipe);
  v.field("LOBBY_animator", lobbyAnimator);
}

void LobbyNavigation::start() {
  if (lobbyAnimator) lobbyAnimator->setFloat("LOBBY_Speed", 33);
  sky::GameObject* relayObject = find("PP_NOMAL");
  relay = relayObject ? relayObject->get<ChosenCraftRelay>() : nullptr;
  DataManager* dm = DataManager::instance(world());
  if (dm) stageNumber = dm->nowPlayer.startScreenStage;
  // The remembered stage, until the stage map writes its choice.
  if (stageScene.empty())
    stageScene = checkedStageScene(world(), dm ? dm->nowPlayer.chosenStage : "");
}

void LobbyNavigation::update() {
  sky::World& w = world();
  if (!w.input().pointerUp()) return;
  sky::Camera* cam = w.mainCamera();
  if (!cam) return;
  sky::Vec3 origin, dir;
  cam->screenRay(w.input().pointerPosition(), origin, dir);
  sky::RayHit hit;
  if (!w.physics().raycast(origin, dir, kRayLength, hit) || !hit.object) return;
  const std::string& name = hit.object->name();
  DataManager* dm = DataManager::instance(w);
  if (name == "STAGE_START") {
    startStage();
  } else if (name == "POUSE") {
    w.loadScene("LOBBY");
  } else if (name == "NEXT") {
    if (dm) dm->saveProfile();
    if (lobbyAnimator) lobbyAnimator->setTrigger("LOBBY_2");
  } else if (name == "BACK") {
    if (lobbyAnimator) lobbyAnimator->setTrigger("LOBBY_3");
  }
}

void LobbyNavigation::startStage() {
  sky::World& w = world();
  DataManager* dm = DataManager::instance(w);
  // The report is optional: offline or signed out, the stage starts all the same, and nothing
  // below waits for the answer.
  if (dm && w.platform().network().reachable()) {
    if (ScoreReporter* r = findScoreReporter(w); r && r->signedIn()) {
      // The answer may come after the scene change has destroyed this component, so the callback
      // holds a reference and looks it up again instead of capturing this.
      sky::Ref<LobbyNavigation> self(this);
      r->reportScore(dm->nowPlayer.totalScore, [self](bool ok) {
        if (LobbyNavigation* s = self.get()) s->log = ok ? "True" : "False";
      });
    }
  }
  if (swipe) swipe->setActive(false);
  // Checked before it is stored, so the profile remembers the checked name and not the raw one.
  stageScene = checkedStageScene(w, stageScene);
  if (dm) {
    dm->nowPlayer.chosenStage = stageScene;
    dm->saveProfile();
  }
  startRoutine(&LobbyNavigation::phaseOne);
}

sky::Routine LobbyNavigation::phaseOne() {
  if (blackScreen) blackScreen->setActive(true);
  co_await sky::wait(kStartWait1);
  co_await sky::wait(kStartWait2);
  world().loadScene(checkedStageScene(world(), stageScene));
}

std::span<const sky::NamedRoutine<LobbyNavigation>> LobbyNavigation::routines() {
  static const sky::NamedRoutine<LobbyNavigation> kList[] = {
      {"Paten1", &LobbyNavigation::phaseOne}};
  return kList;
}
