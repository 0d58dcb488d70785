#include "game/lobby/stage_select.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "engine/physics/collider.h"
#include "game/core/stage_scene_name.h"
#include "game/lobby/lobby_touch.h"
#include "game/lobby/mission_manager.h"
#include "game/lobby/stage_butten.h"

SKY_REGISTER_COMPONENT(STAGE_SELECT);

STAGE_SELECT* STAGE_SELECT::instance(sky::World& world) {
  return world.instance<STAGE_SELECT>();
}

void STAGE_SELECT::awake() {
  world().setInstance(this);
}

void STAGE_SELECT::fields(sky::FieldVisitor& v) {
  v.field("PN", PN);
  v.field("STN", STN);
  v.field("SELECT_NAME", SELECT_NAME);
  v.field("STAGE_RING", STAGE_RING);
  v.field("NS", NS);
  v.field("MAP_IMG_TF", MAP_IMG_TF);
  v.field("STAR_TOTAL_TXT", STAR_TOTAL_TXT);
  v.field("MAP_IMG", MAP_IMG);
}

void STAGE_SELECT::ringOnto(sky::GameObject& button) {
  sky::GameObject* ring = STAGE_RING.get();
  if (!ring) return;
  ring->setPosition(button.position() - sky::Vec3(0, 0, kRingLift));
  ring->setParent(&button, true);
  // The ring fits its button: the hard buttons are smaller than the normal ones.
  const sky::BoxCollider* box = button.get<sky::BoxCollider>();
  const float width = box ? box->size.x : kRingButtonWidth;
  ring->setLocalScale(sky::Vec3(kRingScale * width / kRingButtonWidth));
}

void STAGE_SELECT::markChosen(STAGE_BUTTEN* button) {
  chosen_ = button;
  if (MISSION_MANAGER* panel = MISSION_MANAGER::instance(world())) panel->markChosen(button);
}

void STAGE_SELECT::showPicture(const std::string& sceneName) {
  sky::GameObject* frame = MAP_IMG_TF.get();
  if (sky::GameObject* old = MAP_IMG.get(); old && frame)
    old->setPosition(frame->position() + sky::Vec3(kAway));
  sky::GameObject* picture = find(kMapPicturePrefix + sceneName);
  MAP_IMG = picture;
  if (!picture) return;
  picture->setActive(true);
  if (frame) picture->setPosition(frame->position());
}

void STAGE_SELECT::start() {
  sky::World& w = world();
  DataManager* dm = DataManager::instance(w);
  if (STAR_TOTAL_TXT) STAR_TOTAL_TXT->text = sky::formatN0(dm ? dm->nowPlayer.STAR_TOTAL : 0);

  const std::string remembered = dm ? dm->nowPlayer.ST_NUMBER_d : std::string();
  const std::string scene = remembered.empty() ? std::string(kFirstStageScene) : remembered;
  const bool hard = dm && dm->nowPlayer.Stage_difficulty == 1;
  STN = hard ? scene + kHardSuffix : scene;
  if (NS) NS->Stage_Scene = scene;

  // The remembered button must be shown (its page is, and the hard buttons were enabled at
  // creation), set up without hiding itself, and its stage built; otherwise the map falls back.
  sky::GameObject* found = find(STN);
  STAGE_BUTTEN* button = found ? found->get<STAGE_BUTTEN>() : nullptr;
  if (button) button->setUp();
  if (!button || !found->activeInHierarchy() || !button->built()) {
    restoreFirstStage();
    return;
  }
  if (dm) dm->nowPlayer.Stage_difficulty = button->Stage_difficulty;
  markChosen(button);
  SELECT_NAME = button->SELECT_NAME;
  if (NS) NS->Stage_Scene = SELECT_NAME;  // never with "_H", whatever the profile held
  ringOnto(*found);
  showPicture(button->SELECT_NAME);
  button->press();
}

void STAGE_SELECT::restoreFirstStage() {
  // A remembered stage without a button in view (a profile naming stage 300, a hard stage before
  // hard mode is open, a stage not built) starts stage 1 in normal mode.
  sky::World& w = world();
  w.log("stage map: no button \"" + STN + "\" to restore; stage 1 is chosen");
  STN = kFirstStageScene;
  SELECT_NAME = kFirstStageScene;
  if (NS) NS->Stage_Scene = kFirstStageScene;
  if (DataManager* dm = DataManager::instance(w)) dm->nowPlayer.Stage_difficulty = 0;
  markChosen(nullptr);
  showPicture(kFirstStageScene);
}

void STAGE_SELECT::update() {
  if (!world().input().pointerUp()) return;
  sky::GameObject* hit = objectUnderPointer(world());
  if (!hit || !hit->compareTag(kStageButtonTag)) return;
  if (STAGE_BUTTEN* button = hit->get<STAGE_BUTTEN>()) choose(*button);
}

bool STAGE_SELECT::choose(STAGE_BUTTEN& button) {
  button.setUp();
  // A stage that asks for more stars (its press has shown the star panel) or is not built yet
  // cannot be chosen; nothing else changes.
  if (!button.starsMet() || !button.built()) return false;
  sky::GameObject& target = button.object();
  markChosen(&button);
  ringOnto(target);
  SELECT_NAME = button.SELECT_NAME;
  if (PN) PN->ST_NUMBER = SELECT_NAME;
  showPicture(SELECT_NAME);
  if (NS) NS->Stage_Scene = SELECT_NAME;
  if (DataManager* dm = DataManager::instance(world()))
    dm->nowPlayer.Stage_difficulty = button.Stage_difficulty;
  // A release that slid onto another button than the one pressed shows that stage's panel.
  MISSION_MANAGER* panel = MISSION_MANAGER::instance(world());
  if (panel && panel->shownButton() != &button) button.press();
  return true;
}

void STAGE_SELECT::followPage(sky::GameObject& page) {
  std::vector<STAGE_BUTTEN*> buttons;
  page.getAllInChildren(buttons, true);
  if (buttons.empty()) return;
  STAGE_BUTTEN* chosen = chosen_.get();
  if (chosen && std::find(buttons.begin(), buttons.end(), chosen) != buttons.end()) {
    chosen->press();
    return;
  }
  // The newest open stage is where a player paging to an area goes on with it; the chosen
  // stage's mode is kept where the page has an open stage in it.
  const int mode = chosen ? chosen->Stage_difficulty : 0;
  STAGE_BUTTEN* best = nullptr;
  STAGE_BUTTEN* first = nullptr;
  auto rank = [mode](const STAGE_BUTTEN* b) {
    return std::pair(b->Stage_difficulty == mode, b->THIS_ST_NUM);
  };
  for (STAGE_BUTTEN* b : buttons) {
    const bool open = b->lock().kind == StageLock::Open && b->object().activeInHierarchy();
    if (open && (!best || rank(b) > rank(best))) best = b;
    if (!b->hard() && (!first || b->THIS_ST_NUM < first->THIS_ST_NUM)) first = b;
  }
  if (best && choose(*best)) return;
  if (first) first->press();
}
