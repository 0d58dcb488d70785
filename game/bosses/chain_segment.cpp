/*
 * Moves a chain segment along its waypoints and supplies the helpers that take a chain apart. The
 * physics step heads for `target` and turns the models along the travel; touching a waypoint
 * replaces `target` with the next one, so contacts drive the path forward. The idle routines
 * merely write sway flags. The helpers in boss act on a whole list of segments and share pathSpeed
 * with the movement.
 */
#include "game/bosses/chain_segment.h"

#include <algorithm>

namespace {
/// Turn rate factor of the models: the fraction of the way per second toward the heading.
constexpr float kTurnRate = 7.f;

/// Normalized interpolation from `from` toward `to` (the shorter way round).
sky::Quat nlerp(sky::Quat from, sky::Quat to, float f) {
  // A quaternion and its negative are the same rotation. A negative dot product means the blend
  // would take the long way round, so one side is flipped.
  if (glm::dot(from, to) < 0) to = -to;
  // A weighted sum of two unit quaternions is generally shorter than 1, so it is scaled back to a
  // valid rotation.
  return glm::normalize(from * (1.f - f) + to * f);
}

void turnToward(const sky::ObjRef& model, sky::Vec3 heading, float f) {
  // A heading of almost no length gives no direction to look in, so the model keeps its rotation.
  if (!model || glm::length(heading) <= 0.00001f) return;
  model->setRotation(nlerp(model->rotation(), sky::lookRotation(heading), f));
}
}  // namespace

void ChainSegment::fields(sky::FieldVisitor& v) {
  v.field("MC", rig);
  v.field("enemyMoveSpeed", enemyMoveSpeed);
  v.field("target", target);
  sky::numberedFields(v, "target", targets, 1, {}, 2);
  v.field("target01_SPEED", pathSpeed);
  // Starts at 2 because target01_SPEED is already read into pathSpeed above.
  sky::numberedFields(v, "target", targetSpeeds, 2, "_SPEED", 2);
  v.field("LIFETIME", unusedLifetime);
  v.field("PATTEN_IDLE_TIME", idleDelay);
  v.field("LOOAT", turnModel);
  v.field("LOOAT_EP", turnedModel);
  v.field("LOOAT_EP_1", secondTurnedModel);
  v.field("STOP_ON", keepPace);
  v.field("RIGHT_ON", swayedRight);
  v.field("LEFT_ON", swayedLeft);
  sky::numberedFields(v, "target", targetOn, 1, "_ON", 2);
  v.field("RIGHT", right);
  v.field("LEFT", left);
}

void ChainSegment::start() {
  sky::GameObject* rigObject = find("MAIN_CTRL");
  rig = rigObject ? rigObject->get<ScrollingRig>() : nullptr;
  // The path begins at target01, whatever the field "target" held.
  target = targets[0];
}

void ChainSegment::fixedUpdate() {
  const float t = deltaTime();
  // Done ahead of the path checks, so a segment without a usable path still keeps pace with the
  // rig.
  if (keepPace)
    if (ScrollingRig* mc = rig.get()) object().translate({0, 0, mc->speed * t});
  // A path needs at least eight waypoints; a shorter one leaves the segment in place.
  if (!targets[7]) return;
  sky::GameObject* to = target.get();
  if (!to) return;
  const sky::Vec3 d = boss::waypointStep(object(), to->position(), pathSpeed, t);
  // The clamp stops a long frame from turning past the heading: 0.02 s gives 0.14, while 0.2 s
  // would give 1.4 and is cut to 1.
  const float f = std::clamp(kTurnRate * t, 0.f, 1.f);
  turnToward(secondTurnedModel, d, f);
  if (turnModel) turnToward(turnedModel, d, f);
}

void ChainSegment::onContactEnter(sky::GameObject& other) {
  for (size_t k = 0; k < targets.size(); ++k) {
    if (targets[k].get() != &other) continue;
    // The modulo closes the path: target28 at index 27 leads back to index 0. The touched waypoint
    // decides the successor, even if the segment was heading for another one.
    target = targets[(k + 1) % targets.size()];
    const int number = static_cast<int>(k) + 1;
    // Waypoint numbers count from 1, unlike k. A speed of 5 becomes 8 at target18 and returns to 5
    // at target28.
    if (number == kFastFrom) pathSpeed += kFastBoost;
    if (number == kFastTo) pathSpeed -= kFastBoost;
  }
}

sky::Routine ChainSegment::idleSway() {
  swayedRight = true;
  swayedLeft = false;
  co_await sky::wait(1.f);
  swayedRight = false;
  swayedLeft = true;
  co_await sky::wait(1.f);
  startRoutine(&ChainSegment::idleSway);
}

sky::Routine ChainSegment::idleSwayLater() {
  co_await sky::wait(idleDelay);
  startRoutine(&ChainSegment::idleSway);
}

sky::Routine ChainSegment::exitIdle() {
  co_await sky::wait(idleDelay);
  swayedRight = right;
  swayedLeft = left;
}

namespace boss {

void dropChainStep(std::span<sky::Ref<ChainSegment>> segments, int step, int steps) {
  const int n = static_cast<int>(segments.size());
  // Each step starts two places nearer the head. With 5 segments and 2 steps, step 0 hides 4 and
  // 3, and step 1 hides 2, 1 and 0. A chain too short for its steps runs `hi` below 0 and the loop
  // does nothing.
  const int hi = n - 1 - 2 * step;
  const int lo = step == steps - 1 ? 0 : hi - 1;
  for (int i = hi; i >= lo && i >= 0; --i)
    if (ChainSegment* s = segments[static_cast<size_t>(i)].get()) s->object().setActive(false);
}

void stopChain(std::span<sky::Ref<ChainSegment>> segments) {
  // Stops path travel alone; a segment with keepPace set still moves with the rig.
  for (sky::Ref<ChainSegment>& s : segments)
    if (ChainSegment* seg = s.get()) seg->pathSpeed = 0;
}

void blast(const sky::ObjRef& blast) {
  if (!blast) return;
  // Detached so that the explosion no longer depends on a parent which the defeat may deactivate.
  blast->detach();
  blast->setActive(true);
}

}  // namespace boss

std::span<const sky::NamedRoutine<ChainSegment>> ChainSegment::routines() {
  static const sky::NamedRoutine<ChainSegment> kList[] = {
      {"PATTEN_IDLE", &ChainSegment::idleSway},
      {"PATTEN_IDLE_delay", &ChainSegment::idleSwayLater},
      {"EXIT", &ChainSegment::exitIdle}};
  return kList;
}
