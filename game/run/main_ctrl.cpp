/*
 * Moves the stage rig and plays its two short effects. Each update advances the rig, then takes x
 * and z from the craft if one is set, so the order of those two steps decides where the rig ends
 * up. The free function at the end lets other components look up the rig, remember its speed and
 * halt it.
 */
#include "game/run/main_ctrl.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/ep_lv_manager.h"

SKY_REGISTER_COMPONENT(MAIN_CTRL);

void MAIN_CTRL::fields(sky::FieldVisitor& v) {
  v.field("Speed", Speed);
  v.field("PLAYER", PLAYER);
  v.field("DAMAGE_IMG", DAMAGE_IMG);
  v.field("CM", CM);
  v.field("EP_ENERGE_X", EP_ENERGE_X);
  v.field("EP_MISSLE_SPEED_X", EP_MISSLE_SPEED_X);
  v.field("EP_MISSLE_DAMAGE_X", EP_MISSLE_DAMAGE_X);
  v.field("EP_ENERMY_PLUS", EP_ENERMY_PLUS);
  v.field("EP_MISSLE_PLUS", EP_MISSLE_PLUS);
  v.field("EP_MISSLE_SPEED_PLUS", EP_MISSLE_SPEED_PLUS);
  v.field("END_1", END_1);
}

void MAIN_CTRL::awake() {
  EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(world());
  if (!lv) return;
  lv->EP_LEVEL();
  lv->COIN_SCORE = 0;
}

void MAIN_CTRL::start() {
  if (EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(world())) lv->FIRST_PLAY = false;
  if (sky::GameObject* body = find("PLAYER_PLANE")) PLAYER = body;
  if (sky::GameObject* end = END_1.get()) end->detach();
}

void MAIN_CTRL::update() {
  sky::GameObject& rig = object();
  rig.translate(sky::kForward * (Speed * deltaTime()), sky::Space::Self);
  if (sky::GameObject* player = PLAYER.get()) {
    sky::Vec3 p = player->position();
    // With a craft set, only the height left by the move above survives, since x and z are
    // overwritten.
    rig.setPosition({p.x, rig.position().y, p.z});
  }
}

sky::Routine MAIN_CTRL::DAMAGE_PATTEN() {
  if (sky::GameObject* img = DAMAGE_IMG.get()) img->setActive(true);
  co_await sky::wait(0.07f);
  if (sky::GameObject* img = DAMAGE_IMG.get()) img->setActive(false);
}

sky::Routine MAIN_CTRL::EP_DEAD_PATTEN() {
  constexpr sky::Vec3 kDrop{0, 0.2f, 0};
  // The shake ends at the local origin, so that has to be the rest position of CM. From there y
  // runs 0, -0.2, 0, -0.2, 0 within 0.06 s.
  if (sky::GameObject* cm = CM.get()) cm->setLocalPosition(cm->localPosition() - kDrop);
  co_await sky::wait(0.02f);
  if (sky::GameObject* cm = CM.get()) cm->setLocalPosition(sky::Vec3(0));
  co_await sky::wait(0.02f);
  if (sky::GameObject* cm = CM.get()) cm->setLocalPosition(cm->localPosition() - kDrop);
  co_await sky::wait(0.02f);
  if (sky::GameObject* cm = CM.get()) cm->setLocalPosition(sky::Vec3(0));
}

MAIN_CTRL* findRig(sky::Component& self, sky::Ref<MAIN_CTRL>& MC, float& ORIGINAL_SPEED,
                   bool halt) {
  sky::GameObject* rig = self.find("MAIN_CTRL");
  MAIN_CTRL* mc = rig ? rig->get<MAIN_CTRL>() : nullptr;
  // Assigned before the null test, so a missing rig also clears the caller's reference, while
  // ORIGINAL_SPEED keeps its old value.
  MC = mc;
  if (!mc) return nullptr;
  // Read before the halt. A second halting call would store 0 as the original speed.
  ORIGINAL_SPEED = mc->Speed;
  if (halt) mc->Speed = 0;
  return mc;
}
