#include "game/presentation/ending.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/player/pp_ctrl.h"
#include "game/run/main_ctrl.h"

SKY_REGISTER_COMPONENT(ENDING_INGAME);
SKY_REGISTER_COMPONENT(ENDING);

void ENDING_INGAME::fields(sky::FieldVisitor& v) {
  v.field("SQ", SQ);
  v.field("SQ_1", SQ_1);
  v.field("SQ_2", SQ_2);
  v.field("BOX_TOUCH", BOX_TOUCH);
  v.field("TREE_TOUCH", TREE_TOUCH);
  v.field("TREE", TREE);
  v.field("TREE_BIG_START", TREE_BIG_START);
  v.field("TREE_TR", TREE_TR);
  v.field("TREE_TR_1", TREE_TR_1);
  v.field("PP999", PP999);
  v.field("Speed", Speed);
}

void ENDING_INGAME::onContactEnter(sky::GameObject& other) {
  sky::World& w = world();
  if (SQ) {
    sky::GameObject* craft = find("PLAYER_PLANE");
    if (craft)
      if (auto* glide = craft->get<PC_CTRL_COORDINATE>()) glide->Speed = 0;
    PP999 = craft;
    if (sky::GameObject* ctrl = find("PLAYER_CTRL"))
      if (auto* steering = ctrl->get<PP_CTRL>()) steering->TIME_SPEED_STOP = 1.f;
    w.setTimeScale(1.f);
    BOX_TOUCH = true;
  }
  if (SQ_1 && other.compareTag("Player")) {
    PP999 = find("PLAYER_PLANE");
    BOX_TOUCH = false;
    TREE_TOUCH = true;
    startRoutine("Paten1", Paten1());
  }
}

void ENDING_INGAME::flyToward(const sky::TransformRef& destination) {
  sky::GameObject* craft = PP999.get();
  sky::GameObject* to = destination.get();
  if (!craft || !to) return;
  const sky::Vec3 d = to->position() - craft->position();
  const float len = glm::length(d);
  if (len <= 0.00001f) return;
  // The last step ends on the destination, so the craft comes to rest there.
  const float step = std::min(Speed * deltaTime(), len);
  craft->translate(d / len * step);
}

void ENDING_INGAME::update() {
  if (BOX_TOUCH) flyToward(TREE_TR);
  if (TREE_TOUCH) flyToward(TREE_TR_1);
  if (TREE_BIG_START)
    if (sky::GameObject* tree = TREE.get(); tree && tree->localScale().x <= kTreeFullScale)
      tree->setLocalScale(tree->localScale() + sky::Vec3(deltaTime()));
}

sky::Routine ENDING_INGAME::Paten1() {
  co_await sky::wait(2.f);
  TREE_BIG_START = true;
  co_await sky::wait(2.f);
  if (sky::GameObject* rig = find("MAIN_CTRL"))
    if (auto* mc = rig->get<MAIN_CTRL>()) mc->Speed = kRigSpeedAfter;
}

void ENDING::fields(sky::FieldVisitor& v) {
  v.field("Stage_Scene", Stage_Scene);
  v.field("SCENE", SCENE);
  v.field("TIME", TIME, sky::FieldRange{0});
  v.field("BLACK_SCREEN", BLACK_SCREEN);
  v.field("SQ", SQ);
  v.field("HIDE_WP1", HIDE_WP1);
  v.field("HIDE_WP2", HIDE_WP2);
}

void ENDING::onEnable() {
  // NOTE: at once, not at start: the panel that holds these buttons is drawn (and takes touches)
  // in the frame it appears, one frame before any start call.
  for (const sky::ObjRef* o : {&HIDE_WP1, &HIDE_WP2})
    if (sky::GameObject* g = o->get()) g->setActive(false);
}

void ENDING::start() {
  if (SCENE) startRoutine("Paten1", Paten1());
}

sky::Routine ENDING::Paten1() {
  co_await sky::wait(kWait);
  if (sky::GameObject* black = BLACK_SCREEN.get()) black->setActive(true);
  co_await sky::wait(TIME);
  world().loadScene(Stage_Scene);
}
