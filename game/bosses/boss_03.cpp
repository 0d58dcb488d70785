/*
 * Moves one segment of a boss along a closed ring of waypoints and turns its models toward the way
 * it goes. fixedUpdate steps toward `target`, and touching a waypoint makes onContactEnter choose
 * the next one, so contacts drive the path. The idle routines only flip the side flags. The
 * helpers in `boss` act on a whole chain of segments: hiding it piece by piece, stopping it and
 * setting off explosions.
 */
#include "game/bosses/boss_03.h"

#include <algorithm>

SKY_REGISTER_COMPONENT(BOSS_03);

namespace {
/// Turn rate factor of the models: the fraction of the way per second toward the heading.
constexpr float kTurnRate = 7.f;

/// Normalized interpolation from `from` toward `to` (the shorter way round).
sky::Quat nlerp(sky::Quat from, sky::Quat to, float f) {
  // A quaternion and its negative are the same rotation; a negative dot product means the blend
  // would go the long way round.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(from * (1.f - f) + to * f);
}

void turnToward(const sky::ObjRef& model, sky::Vec3 heading, float f) {
  // A heading of almost no length has no direction to look in, so the model keeps its rotation.
  if (!model || glm::length(heading) <= 0.00001f) return;
  model->setRotation(nlerp(model->rotation(), sky::lookRotation(heading), f));
}
}  // namespace

void BOSS_03::fields(sky::FieldVisitor& v) {
  v.field("MC", MC);
  v.field("enemyMoveSpeed", enemyMoveSpeed);
  v.field("target", target);
  boss::numberedFields(v, "target", targets, 1, {}, 2);
  v.field("target01_SPEED", target01_SPEED);
  boss::numberedFields(v, "target", targetSpeeds, 2, "_SPEED", 2);
  v.field("LIFETIME", LIFETIME);
  v.field("PATTEN_IDLE_TIME", PATTEN_IDLE_TIME);
  v.field("LOOAT", LOOAT);
  v.field("LOOAT_EP", LOOAT_EP);
  v.field("LOOAT_EP_1", LOOAT_EP_1);
  v.field("STOP_ON", STOP_ON);
  v.field("RIGHT_ON", RIGHT_ON);
  v.field("LEFT_ON", LEFT_ON);
  boss::numberedFields(v, "target", targetOn, 1, "_ON", 2);
  v.field("RIGHT", RIGHT);
  v.field("LEFT", LEFT);
}

void BOSS_03::start() {
  sky::GameObject* rig = find("MAIN_CTRL");
  MC = rig ? rig->get<MAIN_CTRL>() : nullptr;
  target = targets[0];
}

void BOSS_03::fixedUpdate() {
  const float t = deltaTime();
  // Adds the rig's own forward travel, so the segment keeps up with it while it also follows its
  // path.
  if (STOP_ON)
    if (MAIN_CTRL* mc = MC.get()) object().translate({0, 0, mc->Speed * t});
  // A path needs at least eight waypoints; a shorter one leaves the segment in place.
  if (!targets[7]) return;
  sky::GameObject* to = target.get();
  if (!to) return;
  const sky::Vec3 d = boss::waypointStep(object(), to->position(), target01_SPEED, t);
  // At a step of 0.02 s the model turns 0.14 of the way. The clamp keeps steps longer than 1/7 s
  // from turning past the heading.
  const float f = std::clamp(kTurnRate * t, 0.f, 1.f);
  turnToward(LOOAT_EP_1, d, f);
  if (LOOAT) turnToward(LOOAT_EP, d, f);
}

void BOSS_03::onContactEnter(sky::GameObject& other) {
  for (size_t k = 0; k < targets.size(); ++k) {
    if (targets[k].get() != &other) continue;
    // The next target follows the waypoint touched, even if that was not the current target; after
    // the last one the path wraps to the first.
    target = targets[(k + 1) % targets.size()];
    const int number = static_cast<int>(k) + 1;
    // The boost is added at one waypoint and taken off at another, so the speed set for the
    // segment comes back after the fast stretch.
    if (number == kFastFrom) target01_SPEED += kFastBoost;
    if (number == kFastTo) target01_SPEED -= kFastBoost;
  }
}

bool BOSS_03::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_03> kRoutines[] = {
      {"PATTEN_IDLE", &BOSS_03::PATTEN_IDLE},
      {"PATTEN_IDLE_delay", &BOSS_03::PATTEN_IDLE_delay},
      {"EXIT", &BOSS_03::EXIT}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSS_03::PATTEN_IDLE() {
  RIGHT_ON = true;
  LEFT_ON = false;
  co_await sky::wait(1.f);
  RIGHT_ON = false;
  LEFT_ON = true;
  co_await sky::wait(1.f);
  startNamed("PATTEN_IDLE");
}

sky::Routine BOSS_03::PATTEN_IDLE_delay() {
  co_await sky::wait(PATTEN_IDLE_TIME);
  startNamed("PATTEN_IDLE");
}

sky::Routine BOSS_03::EXIT() {
  co_await sky::wait(PATTEN_IDLE_TIME);
  RIGHT_ON = RIGHT;
  LEFT_ON = LEFT;
}

namespace boss {

// Hides two segments per step from the tail, and whatever is left in the last step. With 10
// segments and 3 steps, step 0 hides 9 and 8, step 1 hides 7 and 6, and step 2 hides 5 down to 0.
void dropChainStep(std::span<sky::Ref<BOSS_03>> segments, int step, int steps) {
  const int n = static_cast<int>(segments.size());
  const int hi = n - 1 - 2 * step;
  const int lo = step == steps - 1 ? 0 : hi - 1;
  for (int i = hi; i >= lo && i >= 0; --i)
    if (BOSS_03* s = segments[static_cast<size_t>(i)].get()) s->object().setActive(false);
}

// Only the speed along the path becomes 0; a segment with STOP_ON still travels with the rig.
void stopChain(std::span<sky::Ref<BOSS_03>> segments) {
  for (sky::Ref<BOSS_03>& s : segments)
    if (BOSS_03* seg = s.get()) seg->target01_SPEED = 0;
}

void blast(const sky::ObjRef& blast) {
  if (!blast) return;
  // Detached first, so that switching off its former parent does not hide the explosion.
  blast->detach();
  blast->setActive(true);
}

}  // namespace boss
