#include "game/bosses/boss_family.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/run/main_ctrl.h"

namespace boss {

MAIN_CTRL* findRig(sky::Component& self, sky::Ref<MAIN_CTRL>& MC, float& ORIGINAL_SPEED,
                   bool halt) {
  sky::GameObject* rig = self.find("MAIN_CTRL");
  MAIN_CTRL* mc = rig ? rig->get<MAIN_CTRL>() : nullptr;
  MC = mc;
  if (!mc) return nullptr;
  ORIGINAL_SPEED = mc->Speed;
  if (halt) mc->Speed = 0;
  return mc;
}

bool allGone(std::span<const sky::ObjRef> parts) {
  for (const sky::ObjRef& p : parts)
    if (!gone(p)) return false;
  return true;
}

bool anyGone(std::initializer_list<const sky::ObjRef*> parts) {
  for (const sky::ObjRef* p : parts)
    if (gone(*p)) return true;
  return false;
}

void activateAll(std::span<const sky::ObjRef> objs) {
  for (const sky::ObjRef& o : objs) activate(o);
}

void deactivateAll(std::span<const sky::ObjRef> objs) {
  for (const sky::ObjRef& o : objs) deactivate(o);
}

sky::Vec3 waypointStep(sky::GameObject& mover, sky::Vec3 target, float speed, float t) {
  const sky::Vec3 d = target - mover.position();
  const float len = glm::length(d);
  if (len > 0.00001f) mover.translate(d / len * speed * t);
  return d;
}

int wholeDegrees(float degrees) {
  float a = std::fmod(degrees, 360.f);
  if (a < 0) a += 360.f;
  int whole = static_cast<int>(a);
  return whole >= 360 ? 0 : whole;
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

void fire(sky::Animator* animator, std::string_view trigger) {
  if (animator) animator->setTrigger(trigger);
}

void clearStage(const sky::ObjRef& MISSION_CL) {
  activate(MISSION_CL);
}

}  // namespace boss
