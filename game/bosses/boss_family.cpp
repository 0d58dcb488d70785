/*
 * Implements the movement, angle and defeat helpers that the boss scripts share.
 */
#include "game/bosses/boss_family.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/scrolling_rig.h"

namespace boss {

sky::Vec3 waypointStep(sky::GameObject& mover, sky::Vec3 target, float speed, float t) {
  const sky::Vec3 d = target - mover.position();
  const float len = glm::length(d);
  if (len > 0.00001f) mover.translate(d / len * speed * t);
  // This offset was measured before the move, so it does not include the step just taken.
  return d;
}

int wholeDegrees(float degrees) {
  float a = std::fmod(degrees, 360.f);
  if (a < 0) a += 360.f;
  int whole = static_cast<int>(a);
  // A tiny negative angle such as -0.000001 rounds to 360 in the addition above and must become 0;
  // -90.5 gives 269.
  return whole >= 360 ? 0 : whole;
}

void releaseCoin(const sky::ObjRef& coinReward, bool detach) {
  if (!coinReward) return;
  if (detach) coinReward->detach();
  coinReward->setActive(true);
}

void clearStage(const sky::ObjRef& stageClear) {
  objects::activate(stageClear);
}

}  // namespace boss
