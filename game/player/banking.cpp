/*
 * Rolls a linked part about its z axis, either to follow sideways movement or while a tagged
 * volume is touched. In CraftBanking a repeating routine measures the movement into sidewaysMove
 * and update() turns that into roll; the two volume classes set a flag on contact and roll in
 * update() while it is set. Roll steps scale with the frame time, so the rate does not depend on
 * the frame rate.
 */
#include "game/player/banking.h"

namespace {
constexpr const char* kRollZoneTag = "PP_ROTATE";

// Rolls `part` about its own depth axis.
void roll(sky::GameObject& part, float degrees) {
  part.rotate({0, 0, degrees});
}

// World roll angle of `part`, truncated to whole degrees (0..359).
int wholeRoll(const sky::GameObject& part) {
  // Truncation makes every angle from 0 to just under 1 count as level, while 359.9 gives 359.
  return static_cast<int>(part.eulerAngles().z);
}
}  // namespace

// --- PP_ROTATE2 ---

void CraftBanking::fields(sky::FieldVisitor& v) {
  v.field("eulerAngX", eulerAngX);
  v.field("eulerAngY", eulerAngY);
  v.field("eulerAngZ", eulerAngZ);
  v.field("rotationSpeed", rotationSpeed);
  v.field("ON", inVolume);
  v.field("PP", rollingPart);
  v.field("A", probeA);
  v.field("B", probeB);
  v.field("FLOATTIME", sidewaysMove);
}

float CraftBanking::rollStep() const {
  // A rotationSpeed of 20 and a frame of 0.02 s give a step of 2 degrees.
  return 5.f * rotationSpeed * deltaTime();
}

void CraftBanking::placeProbe(sky::TransformRef& probe) {
  if (!probe || !rollingPart) return;
  const sky::Vec3 own = object().position();
  // Only x comes from the rolling part, so the two probes can be compared by x alone.
  probe->setPosition({rollingPart->position().x, own.y, own.z});
}

void CraftBanking::start() {
  probeA = find("a");
  probeB = find("b");
  startRoutine(&CraftBanking::probeMovement);
}

sky::Routine CraftBanking::probeMovement() {
  co_await sky::wait(0.02f);
  placeProbe(probeA);
  co_await sky::wait(0.02f);
  placeProbe(probeB);
  // Probe a holds the older x and probe b the newer: a part going from x 1.0 to 1.3 gives -0.3, so
  // movement toward +x is negative.
  if (probeA && probeB) sidewaysMove = probeA->position().x - probeB->position().x;
  startRoutine(&CraftBanking::probeMovement);
}

void CraftBanking::update() {
  const sky::Vec3 e = object().localEulerAngles();
  eulerAngX = e.x;
  eulerAngY = e.y;
  eulerAngZ = e.z;
  sky::GameObject* part = rollingPart.get();
  if (!part) return;
  const float z = eulerAngZ;
  const float f = sidewaysMove;
  // The limit is tested on this object's own local angle, while the step turns the linked part.
  if (z < 40.f && f > 0.1f) roll(*part, rollStep());
  // NOTE: a bank toward −x starts only from level; from the other bank it first snaps level.
  if (f < -0.1f && (z > 320.f || z == 0.f)) roll(*part, -rollStep());
  // Less than 0.1 of movement between the probes, about 5 units per second, counts as standing
  // still and drops the bank at once.
  if (f > -0.1f && f < 0.1f) part->setLocalEulerAngles({0, 0, 0});
}

void CraftBanking::rollBackStep() {
  sky::GameObject* part = rollingPart.get();
  if (!part) return;
  const int z = wholeRoll(*part);
  if (z == 0) return;
  // 290 splits the circle: a part at 30 rolls down to 0, one at 330 rolls up through 360.
  roll(*part, z < 290 ? -rollStep() : rollStep());
}

void CraftBanking::onContactEnter(sky::GameObject& other) {
  if (other.compareTag(kRollZoneTag)) inVolume = true;
}

void CraftBanking::onContactExit(sky::GameObject& other) {
  if (other.compareTag(kRollZoneTag)) inVolume = false;
}

// --- PP_ROTATE ---

void RollInVolume::fields(sky::FieldVisitor& v) {
  v.field("currentEulerAngles", currentEulerAngles);
  v.field("x", x);
  v.field("y", y);
  v.field("z", z);
  v.field("rotationSpeed", rotationSpeed);
  v.field("ON", inVolume);
  v.field("PP", rollingPart);
}

void RollInVolume::update() {
  if (inVolume) rollStep();
}

void RollInVolume::rollStep() {
  sky::GameObject* part = rollingPart.get();
  // The test precedes the step, so the part can end up to one step past 70. A part just below
  // level, at 350 say, reads as above 70 and does not move.
  if (part && wholeRoll(*part) < 70) roll(*part, 5.f * rotationSpeed * deltaTime());
}

void RollInVolume::onContactEnter(sky::GameObject& other) {
  if (other.compareTag(kRollZoneTag)) inVolume = true;
}

void RollInVolume::onContactExit(sky::GameObject& other) {
  if (other.compareTag(kRollZoneTag)) inVolume = false;
}

// --- PP_ROTATE1 ---

void RollBackInVolume::fields(sky::FieldVisitor& v) {
  v.field("rotationSpeed", rotationSpeed);
  v.field("ON", inVolume);
  v.field("PP", rollingPart);
  v.field("MaxAngle", unusedMaxAngle);
}

void RollBackInVolume::update() {
  if (inVolume) rollLeftStep();
}

void RollBackInVolume::rollLeftStep() {
  sky::GameObject* part = rollingPart.get();
  if (!part) return;
  const float step = 5.f * rotationSpeed * deltaTime();
  // Rolling stops once the whole angle is below 290, at most one step past it. Angles from 1 to
  // below 290 match neither test and stay as they are.
  if (wholeRoll(*part) >= 290) roll(*part, -step);
  // From level the first step lands just below 360, which the next frame keeps rolling.
  if (wholeRoll(*part) == 0) roll(*part, -step);
}

void RollBackInVolume::onContactEnter(sky::GameObject& other) {
  if (other.compareTag(kRollZoneTag)) inVolume = true;
}

void RollBackInVolume::onContactExit(sky::GameObject& other) {
  if (other.compareTag(kRollZoneTag)) inVolume = false;
}

std::span<const sky::NamedRoutine<CraftBanking>> CraftBanking::routines() {
  // The list is static because the returned span only refers to it.
  static const sky::NamedRoutine<CraftBanking> kList[] = {
      {"PP_ROTATE", &CraftBanking::probeMovement}};
  return kList;
}
