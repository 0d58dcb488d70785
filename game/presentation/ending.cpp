/*
 * Runs two closing sequences. In the first, contacts set flags and update() acts on them every
 * frame, flying the craft to one stop and then another, while a routine started by the craft's
 * contact times the tree's growth and the change of the rig's speed. The second hides two objects
 * on enabling and, from start(), runs a timed routine that ends in loading a scene.
 */
#include "game/presentation/ending.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/core/scrolling_rig.h"
#include "game/player/steering.h"

void EndingFlight::fields(sky::FieldVisitor& v) {
  v.field("SQ", takesOver);
  v.field("SQ_1", toTree);
  v.field("SQ_2", unusedSecondTrigger);
  v.field("BOX_TOUCH", flyingToFirstStop);
  v.field("TREE_TOUCH", flyingToSecondStop);
  v.field("TREE", tree);
  v.field("TREE_BIG_START", treeGrowing);
  v.field("TREE_TR", firstStop);
  v.field("TREE_TR_1", secondStop);
  v.field("PP999", craftBody);
  v.field("Speed", speed);
}

// The order of the two blocks matters when one trigger carries both flags. The craft's contact
// passes through the first block, which sets flyingToFirstStop, and the second then clears it, so
// the craft heads for the second stop only.
void EndingFlight::onContactEnter(sky::GameObject& other) {
  sky::World& w = world();
  if (takesOver) {
    sky::GameObject* craft = find("PLAYER_PLANE");
    if (craft)
      if (auto* glide = craft->get<CraftBody>()) glide->speed = 0;
    craftBody = craft;
    // The scale held by Steering goes to 1 together with the world's, so that both agree on normal
    // speed.
    if (sky::GameObject* ctrl = find("PLAYER_CTRL"))
      if (auto* steering = ctrl->get<Steering>()) steering->liftedTimeScale = 1.f;
    w.setTimeScale(1.f);
    flyingToFirstStop = true;
  }
  if (toTree && other.compareTag("Player")) {
    craftBody = find("PLAYER_PLANE");
    flyingToFirstStop = false;
    flyingToSecondStop = true;
    startRoutine(&EndingFlight::phaseOne);
  }
}

void EndingFlight::flyToward(const sky::TransformRef& destination) {
  sky::GameObject* craft = craftBody.get();
  sky::GameObject* to = destination.get();
  if (!craft || !to) return;
  const sky::Vec3 d = to->position() - craft->position();
  const float len = glm::length(d);
  // Already there: dividing by a length near zero would give a useless direction.
  if (len <= 0.00001f) return;
  // The last step ends on the destination, so the craft comes to rest there.
  const float step = std::min(speed * deltaTime(), len);
  // d / len is the unit direction. At speed 11 and a 0.02 s frame the step is 0.22, but from 0.1
  // away it is cut to 0.1.
  craft->translate(d / len * step);
}

void EndingFlight::update() {
  if (flyingToFirstStop) flyToward(firstStop);
  if (flyingToSecondStop) flyToward(secondStop);
  // The scale is tested before the growth is added, at 1 per second on each axis. At 2.49 a 0.02 s
  // frame still adds and gives 2.51, and the next frame stops.
  if (treeGrowing)
    if (sky::GameObject* treeObject = tree.get();
        treeObject && treeObject->localScale().x <= kTreeFullScale)
      treeObject->setLocalScale(treeObject->localScale() + sky::Vec3(deltaTime()));
}

sky::Routine EndingFlight::phaseOne() {
  co_await sky::wait(2.f);
  treeGrowing = true;
  co_await sky::wait(2.f);
  if (sky::GameObject* rig = find("MAIN_CTRL"))
    if (auto* mc = rig->get<ScrollingRig>()) mc->speed = kRigSpeedAfter;
}

void EndingSceneChange::fields(sky::FieldVisitor& v) {
  v.field("Stage_Scene", stageScene);
  v.field("SCENE", changeScene);
  v.field("TIME", loadDelay, sky::FieldRange{0});
  v.field("BLACK_SCREEN", blackScreen);
  v.field("SQ", takesOver);
  v.field("HIDE_WP1", hiddenAtStart1);
  v.field("HIDE_WP2", hiddenAtStart2);
}

void EndingSceneChange::onEnable() {
  // NOTE: at once, not at start: the panel that holds these buttons is drawn (and takes touches)
  // in the frame it appears, one frame before any start call.
  for (const sky::ObjRef* o : {&hiddenAtStart1, &hiddenAtStart2})
    if (sky::GameObject* g = o->get()) g->setActive(false);
}

// changeScene is read only here, so setting it after start() begins nothing.
void EndingSceneChange::start() {
  if (changeScene) startRoutine(&EndingSceneChange::phaseOne);
}

// With the default loadDelay of 1, the load comes 3 s after the start, the last second behind the
// black screen.
sky::Routine EndingSceneChange::phaseOne() {
  co_await sky::wait(kWait);
  if (sky::GameObject* black = blackScreen.get()) black->setActive(true);
  co_await sky::wait(loadDelay);
  world().loadScene(stageScene);
}

std::span<const sky::NamedRoutine<EndingSceneChange>> EndingSceneChange::routines() {
  static const sky::NamedRoutine<EndingSceneChange> kList[] = {
      {"Paten1", &EndingSceneChange::phaseOne}};
  return kList;
}

// The table is static because the returned span only points at it and must stay valid after the
// call.
std::span<const sky::NamedRoutine<EndingFlight>> EndingFlight::routines() {
  static const sky::NamedRoutine<EndingFlight> kList[] = {{"Paten1", &EndingFlight::phaseOne}};
  return kList;
}
