#include "game/lobby/stage_choice.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "engine/physics/collider.h"
#include "game/core/stage_scene_name.h"
#include "game/lobby/lobby_touch.h"
#include "game/lobby/mission_panel.h"
#include "game/lobby/stage_button.h"

StageChoice* StageChoice::instance(sky::World& world) {
  return world.instance<StageChoice>();
}

void StageChoice::awake() {
  world().setInstance(this);
}

void StageChoice::fields(sky::FieldVisitor& v) {
  v.field("PN", relay);
  v.field("STN", rememberedButton);
  v.field("SELECT_NAME", stageName);
  v.field("STAGE_RING", ring);
  v.field("NS", navigation);
  v.field("MAP_IMG_TF", mapPictureSpot);
  v.field("STAR_TOTAL_TXT", starTotalText);
  v.field("MAP_IMG", mapPicture);
}

void StageChoice::ringOnto(sky::GameObject& button) {
  sky::GameObject* ringObject = ring.get();
  if (!ringObject) return;
  ringObject->setPosition(button.position() - sky::Vec3(0, 0, kRingLift));
  ringObject->setParent(&button, true);
  // The ring fits its button: the hard buttons are smaller than the normal ones.
  const sky::BoxCollider* box = button.get<sky::BoxCollider>();
  const float width = box ? box->size.x : kRingButtonWidth;
  ringObject->setLocalScale(sky::Vec3(kRingScale * width / kRingButtonWidth));
}

void StageChoice::markChosen(StageButton* button) {
  chosen_ = button;
  if (MissionPanel* panel = MissionPanel::instance(world())) panel->markChosen(button);
}

void StageChoice::showPicture(const std::string& sceneName) {
  sky::GameObject* frame = mapPictureSpot.get();
  if (sky::GameObject* old = mapPicture.get(); old && frame)
    old->setPosition(frame->position() + sky::Vec3(kAway));
  sky::GameObject* picture = find(kMapPicturePrefix + sceneName);
  mapPicture = picture;
  if (!picture) return;
  picture->setActive(true);
  if (frame) picture->setPosition(frame->position());
}

void StageChoice::start() {
  sky::World& w = world();
  DataManager* dm = DataManager::instance(w);
  if (starTotalText) starTotalText->text = sky::formatN0(dm ? dm->nowPlayer.starTotal : 0);

  const std::string remembered = dm ? dm->nowPlayer.chosenStage : std::string();
  const std::string scene = remembered.empty() ? std::string(kFirstStageScene) : remembered;
  const bool hard = dm && dm->nowPlayer.difficulty == 1;
  rememberedButton = hard ? scene + kHardSuffix : scene;
  if (navigation) navigation->stageScene = scene;

  // The remembered button must be shown (its page is, and the hard buttons were enabled at
  // creation), set up without hiding itself, and its stage built; otherwise the map falls back.
  sky::GameObject* found = find(rememberedButton);
  StageButton* button = found ? found->get<StageButton>() : nullptr;
  if (button) button->setUp();
  if (!button || !found->activeInHierarchy() || !button->built()) {
    restoreFirstStage();
    return;
  }
  if (dm) dm->nowPlayer.difficulty = button->difficulty;
  markChosen(button);
  stageName = button->stageName;
  if (navigation) navigation->stageScene = stageName;  // never with "_H", whatever the profile held
  ringOnto(*found);
  showPicture(button->stageName);
  button->press();
}

void StageChoice::restoreFirstStage() {
  // A remembered stage without a button in view (a profile naming stage 300, a hard stage before
  // hard mode is open, a stage not built) starts stage 1 in normal mode.
  sky::World& w = world();
  w.log("stage map: no button \"" + rememberedButton + "\" to restore; stage 1 is chosen");
  rememberedButton = kFirstStageScene;
  stageName = kFirstStageScene;
  if (navigation) navigation->stageScene = kFirstStageScene;
  if (DataManager* dm = DataManager::instance(w)) dm->nowPlayer.difficulty = 0;
  markChosen(nullptr);
  showPicture(kFirstStageScene);
}

void StageChoice::update() {
  if (!world().input().pointerUp()) return;
  sky::GameObject* hit = objectUnderPointer(world());
  if (!hit || !hit->compareTag(kStageButtonTag)) return;
  if (StageButton* button = hit->get<StageButton>()) choose(*button);
}

bool StageChoice::choose(StageButton& button) {
  button.setUp();
  // A stage that asks for more stars (its press has shown the star panel) or is not built yet
  // cannot be chosen; nothing else changes.
  if (!button.starsMet() || !button.built()) return false;
  sky::GameObject& target = button.object();
  markChosen(&button);
  ringOnto(target);
  stageName = button.stageName;
  if (relay) relay->chosenStage = stageName;
  showPicture(stageName);
  if (navigation) navigation->stageScene = stageName;
  if (DataManager* dm = DataManager::instance(world()))
    dm->nowPlayer.difficulty = button.difficulty;
  // A release that slid onto another button than the one pressed shows that stage's panel.
  MissionPanel* panel = MissionPanel::instance(world());
  if (panel && panel->shownButton() != &button) button.press();
  return true;
}

void StageChoice::followPage(sky::GameObject& page) {
  std::vector<StageButton*> buttons;
  page.getAllInChildren(buttons, true);
  if (buttons.empty()) return;
  StageButton* chosen = chosen_.get();
  if (chosen && std::find(buttons.begin(), buttons.end(), chosen) != buttons.end()) {
    chosen->press();
    return;
  }
  // The newest open stage is where a player paging to an area goes on with it; the chosen
  // stage's mode is kept where the page has an open stage in it.
  const int mode = chosen ? chosen->difficulty : 0;
  StageButton* best = nullptr;
  StageButton* first = nullptr;
  auto rank = [mode](const StageButton* b) {
    return std::pair(b->difficulty == mode, b->stageNumber);
  };
  for (StageButton* b : buttons) {
    const bool open = b->lock().kind == StageLock::Open && b->object().activeInHierarchy();
    if (open && (!best || rank(b) > rank(best))) best = b;
    if (!b->hard() && (!first || b->stageNumber < first->stageNumber)) first = b;
  }
  if (best && choose(*best)) return;
  if (first) first->press();
}
