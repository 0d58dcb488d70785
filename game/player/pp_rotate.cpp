/*
 * Rolls craft parts about z with three components. PP_ROTATE2 runs a probe routine that measures
 * PP's sideways movement, and its update turns the sign of that value into a bank; the other two
 * roll their part only while the contact callbacks keep ON true. Steps are scaled by deltaTime, so
 * the roll rate does not depend on the frame rate. Limits are tested before a step is applied, so
 * the last step can carry a part slightly past them.
 */
#include "game/player/pp_rotate.h"

SKY_REGISTER_COMPONENT(PP_ROTATE2);
SKY_REGISTER_COMPONENT(PP_ROTATE);
SKY_REGISTER_COMPONENT(PP_ROTATE1);

namespace {
constexpr const char* kRollZoneTag = "PP_ROTATE";

// Rolls `part` about its own depth axis.
void roll(sky::GameObject& part, float degrees) {
  part.rotate({0, 0, degrees});
}

// World roll angle of `part`, truncated to whole degrees (0..359).
int wholeRoll(const sky::GameObject& part) {
  // Truncation makes 0.9 read as 0, which callers treat as level, and 69.9 read as 69, still under
  // a limit of 70.
  return static_cast<int>(part.eulerAngles().z);
}
}  // namespace

// --- PP_ROTATE2 ---

void PP_ROTATE2::fields(sky::FieldVisitor& v) {
  v.field("eulerAngX", eulerAngX);
  v.field("eulerAngY", eulerAngY);
  v.field("eulerAngZ", eulerAngZ);
  v.field("rotationSpeed", rotationSpeed);
  v.field("ON", ON);
  v.field("PP", PP);
  v.field("A", A);
  v.field("B", B);
  v.field("FLOATTIME", FLOATTIME);
}

float PP_ROTATE2::rollStep() const {
  // With rotationSpeed 10 and a 0.02 s frame this is 5 × 10 × 0.02 = 1 degree.
  return 5.f * rotationSpeed * deltaTime();
}

void PP_ROTATE2::placeProbe(sky::TransformRef& probe) {
  if (!probe || !PP) return;
  const sky::Vec3 own = object().position();
  probe->setPosition({PP->position().x, own.y, own.z});
}

void PP_ROTATE2::start() {
  A = find("a");
  B = find("b");
  startRoutine("PP_ROTATE", PP_ROTATE());
}

// One pass holds two waits, so FLOATTIME changes about every 0.04 s and update works with the last
// value in between.
sky::Routine PP_ROTATE2::PP_ROTATE() {
  co_await sky::wait(0.02f);
  placeProbe(A);
  co_await sky::wait(0.02f);
  placeProbe(B);
  // A at 1.0 and B at 1.2 give −0.2. The sign picks the bank direction in update, and values
  // between −0.1 and 0.1 count as standing still.
  if (A && B) FLOATTIME = A->position().x - B->position().x;
  startRoutine("PP_ROTATE", PP_ROTATE());
}

void PP_ROTATE2::update() {
  const sky::Vec3 e = object().localEulerAngles();
  eulerAngX = e.x;
  eulerAngY = e.y;
  eulerAngZ = e.z;
  sky::GameObject* part = PP.get();
  if (!part) return;
  const float z = eulerAngZ;
  const float f = FLOATTIME;
  // Angles below zero read as just under 360, so −30 appears as 330 and the lower limit of −40 as
  // 320. At 330 a positive f matches no roll test either; the part waits for the level snap.
  if (z < 40.f && f > 0.1f) roll(*part, rollStep());
  // NOTE: a bank toward −x starts only from level; from the other bank it first snaps level.
  if (f < -0.1f && (z > 320.f || z == 0.f)) roll(*part, -rollStep());
  if (f > -0.1f && f < 0.1f) part->setLocalEulerAngles({0, 0, 0});
}

void PP_ROTATE2::F_ROTATE() {
  sky::GameObject* part = PP.get();
  if (!part) return;
  const int z = wholeRoll(*part);
  if (z == 0) return;
  // Takes the short way back to level: 30 rolls down toward 0, 330 rolls up toward 360.
  roll(*part, z < 290 ? -rollStep() : rollStep());
}

void PP_ROTATE2::onContactEnter(sky::GameObject& other) {
  if (other.compareTag(kRollZoneTag)) ON = true;
}

void PP_ROTATE2::onContactExit(sky::GameObject& other) {
  if (other.compareTag(kRollZoneTag)) ON = false;
}

// --- PP_ROTATE ---

void PP_ROTATE::fields(sky::FieldVisitor& v) {
  v.field("currentEulerAngles", currentEulerAngles);
  v.field("x", x);
  v.field("y", y);
  v.field("z", z);
  v.field("rotationSpeed", rotationSpeed);
  v.field("ON", ON);
  v.field("PP", PP);
}

void PP_ROTATE::update() {
  if (ON) R_ROTATE();
}

void PP_ROTATE::R_ROTATE() {
  sky::GameObject* part = PP.get();
  if (part && wholeRoll(*part) < 70) roll(*part, 5.f * rotationSpeed * deltaTime());
}

void PP_ROTATE::onContactEnter(sky::GameObject& other) {
  if (other.compareTag(kRollZoneTag)) ON = true;
}

void PP_ROTATE::onContactExit(sky::GameObject& other) {
  // Leaving only stops the roll; the part keeps the angle it has reached.
  if (other.compareTag(kRollZoneTag)) ON = false;
}

// --- PP_ROTATE1 ---

void PP_ROTATE1::fields(sky::FieldVisitor& v) {
  v.field("rotationSpeed", rotationSpeed);
  v.field("ON", ON);
  v.field("PP", PP);
  v.field("MaxAngle", MaxAngle);
}

void PP_ROTATE1::update() {
  if (ON) L_ROTATE();
}

void PP_ROTATE1::L_ROTATE() {
  sky::GameObject* part = PP.get();
  if (!part) return;
  const float step = 5.f * rotationSpeed * deltaTime();
  // A part at 290.4 still takes a step and then stops below the limit. Whole angles from 1 to 289
  // match neither test, so such a part stays where it is.
  if (wholeRoll(*part) >= 290) roll(*part, -step);
  // From level the first step lands just below 360, which the next frame keeps rolling.
  if (wholeRoll(*part) == 0) roll(*part, -step);
}

void PP_ROTATE1::onContactEnter(sky::GameObject& other) {
  if (other.compareTag(kRollZoneTag)) ON = true;
}

void PP_ROTATE1::onContactExit(sky::GameObject& other) {
  if (other.compareTag(kRollZoneTag)) ON = false;
}
