/*
 * Gives boss scripts null-tolerant helpers for halting the rig, switching objects, spawning copies
 * and ending a stage, so that callers can pass references that were left unset.
 */
#include "game/bosses/boss_family.h"

#include "engine/core/world.h"
#include "game/run/main_ctrl.h"

namespace boss {

MAIN_CTRL* findRig(sky::Component& self, sky::Ref<MAIN_CTRL>& MC, float& ORIGINAL_SPEED,
                   bool halt) {
  sky::GameObject* rig = self.find("MAIN_CTRL");
  MAIN_CTRL* mc = rig ? rig->get<MAIN_CTRL>() : nullptr;
  // Written even when nothing was found, so MC never keeps an older rig; ORIGINAL_SPEED then stays
  // as it was.
  MC = mc;
  if (!mc) return nullptr;
  // Must be read before the halt below overwrites it with 0.
  ORIGINAL_SPEED = mc->Speed;
  if (halt) mc->Speed = 0;
  return mc;
}

void activate(const sky::ObjRef& obj) {
  if (obj) obj->setActive(true);
}

void deactivate(const sky::ObjRef& obj) {
  if (obj) obj->setActive(false);
}

sky::GameObject* spawnAt(sky::World& world, const sky::TemplateRef& tpl, sky::Vec3 position,
                         sky::Quat rotation) {
  if (!tpl) return nullptr;
  return world.spawn(*tpl.get(), position, rotation);
}

void releaseCoin(const sky::ObjRef& BOSS_COIN, bool detach) {
  if (!BOSS_COIN) return;
  if (detach) BOSS_COIN->detach();
  BOSS_COIN->setActive(true);
}

void clearStage(const sky::ObjRef& MISSION_CL) {
  activate(MISSION_CL);
}

}  // namespace boss
