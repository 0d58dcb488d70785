/*
 * Steers the player's craft from the pointer and slows or speeds the game with it: a press sets
 * the time scale to TIME_SPEED, a lift sets TIME_SPEED_STOP. PP_CTRL::update works in a fixed
 * order: depth band and forward motion, then press, hold and lift, then a last correction that
 * keeps the craft on screen. The relative drag depends on initMousePos, the last touch point,
 * which a press must record before a hold takes a difference from it. The other two components
 * glide an object after "PLAYER_CTRL" and show the drag state.
 */
#include "game/player/pp_ctrl.h"

#include <cmath>

#include "game/player/pp_energy.h"

SKY_REGISTER_COMPONENT(PP_CTRL);
SKY_REGISTER_COMPONENT(PC_CTRL_COORDINATE);
SKY_REGISTER_COMPONENT(PC_CTRL);

using sky::Vec3;

// --- PP_CTRL ---

void PP_CTRL::fields(sky::FieldVisitor& v) {
  v.field("PP", PP);
  v.field("initMousePos", initMousePos);
  v.field("MC", MC);
  v.field("NO_TOUCH_BUTTON", NO_TOUCH_BUTTON);
  v.field("PP_ENERGY_BAR", PP_ENERGY_BAR);
  v.field("TIME_SPEED", TIME_SPEED, sky::FieldRange{0});
  v.field("TIME_SPEED_STOP", TIME_SPEED_STOP, sky::FieldRange{0});
}

void PP_CTRL::start() {
  if (!PP.isSet()) PP = &object();
  NO_TOUCH_BUTTON = find("NO_TOUCH_BUTTON");
  startRoutine("Canvas_FIND", Canvas_FIND());
  if (sky::GameObject* rig = find("MAIN_CTRL")) MC = rig->get<MAIN_CTRL>();
}

// Unprojects the pointer at the fixed depth kTouchDistance. Without a camera it returns false and
// leaves `out` as it was, so a caller's earlier point survives.
bool PP_CTRL::touchPoint(Vec3& out) const {
  sky::Camera* cam = world().mainCamera();
  if (!cam) return false;
  out = cam->screenToWorld(world().input().pointerPosition(), kTouchDistance);
  return true;
}

void PP_CTRL::showEnergyPanel() {
  if (!PP_ENERGY_BAR) return;
  if (auto* energy = PP_ENERGY_BAR->get<PP_ENERGY>()) energy->startByName("Paten3");
}

void PP_CTRL::update() {
  sky::GameObject* target = PP.get();
  if (!target) return;
  const sky::Input& in = world().input();
  const float dt = deltaTime();
  MAIN_CTRL* rig = MC.get();

  if (rig) {
    // Keep the target inside the band in front of the rig.
    const float rigDepth = rig->object().localPosition().z;
    Vec3 p = target->localPosition();
    // With the rig at depth 10 the craft is held between 9.6 and 32.
    if (p.z < rigDepth - 0.4f) {
      p.z = rigDepth - 0.4f;
      target->setLocalPosition(p);
    } else if (p.z > rigDepth + 22.f) {
      p.z = rigDepth + 22.f;
      target->setLocalPosition(p);
    }
    target->translate(sky::kForward * (rig->Speed * dt));
  }

  if (in.pointerDown()) {
    world().setTimeScale(TIME_SPEED);
    // Recorded before the hold branch below, so a hold reported in the same frame measures no
    // movement instead of a jump from the previous touch.
    touchPoint(initMousePos);
    if (NO_TOUCH_BUTTON && NO_TOUCH_BUTTON->activeSelf())
      startRoutine("NO_TOUCH_BUTTON_FALES", NO_TOUCH_BUTTON_FALES());
  }

  if (in.pointerHeld() && in.hands().followFinger) {
    followFinger(*target, in.pointerPosition() + sky::Vec2{0, in.hands().fingerOffset});
  } else if (in.pointerHeld()) {
    // NOTE: the finger's depth is applied 1.2-fold; this cancels that gain for the camera's own
    // forward motion, so a finger held still keeps the craft still relative to the rig.
    if (rig) target->translate(sky::kForward * (-1.2f * rig->Speed * dt));
    Vec3 w;
    if (touchPoint(w)) {
      const Vec3 prev = initMousePos;
      initMousePos = w;
      const Vec3 pos = target->position();
      // Moves by the finger's difference, not to the finger. A finger going from x 2 to 2.5 shifts
      // a craft at x 1 to 1.5, and the same 0.5 in depth shifts it by 0.6.
      const float x = sky::clampf(pos.x + (w.x - prev.x), -kSideLimit, kSideLimit);
      const float z = sky::clampf(pos.z + 1.2f * (w.z - prev.z), -kDepthLimit, kDepthLimit);
      target->setPosition({x, pos.y, z});
    }
  }

  if (in.pointerUp()) {
    world().setTimeScale(TIME_SPEED_STOP);
    // NOTE: a touch shorter than the overlay's 0.2 s delay would otherwise hide the overlay
    // after the lift, leaving the game slowed with nothing saying so.
    stopRoutine("NO_TOUCH_BUTTON_FALES");
    if (NO_TOUCH_BUTTON) NO_TOUCH_BUTTON->setActive(true);
    showEnergyPanel();
  }

  keepInView(*target);
}

// Puts the craft where the ray through the screen point meets the horizontal plane at the craft's
// own height. From origin height 10 with dir.y -0.5 and the craft at height 0, `along` is 20. A
// ray nearly parallel to the plane, or meeting it behind its origin, leaves the craft in place.
void PP_CTRL::followFinger(sky::GameObject& target, sky::Vec2 screenPoint) {
  const sky::Camera* cam = world().mainCamera();
  if (!cam) return;
  // Keeps the touch point current, so a change to relative dragging during the touch starts from
  // here without a jump.
  touchPoint(initMousePos);
  const Vec3 p = target.position();
  Vec3 origin, dir;
  cam->screenRay(screenPoint, origin, dir);
  if (std::fabs(dir.y) < 1e-4f) return;
  const float along = (p.y - origin.y) / dir.y;
  if (along <= 0) return;
  const Vec3 q = origin + dir * along;
  target.setPosition({sky::clampf(q.x, -kSideLimit, kSideLimit), p.y,
                      sky::clampf(q.z, -kDepthLimit, kDepthLimit)});
}

// Clamps the craft's screen position to the kViewMin..kViewMax share of the screen and casts it
// back onto the plane of its height. It runs last in update and does not apply kSideLimit or
// kDepthLimit again, so the view has the final word.
void PP_CTRL::keepInView(sky::GameObject& target) const {
  // NOTE: the stage camera scrolls with the stage instead of riding the rig (see
  // STAGE_CAMERA), so the rig's band alone would let a swipe carry the craft off the screen.
  const sky::Camera* cam = world().mainCamera();
  if (!cam) return;
  const Vec3 p = target.position();
  const Vec3 s = cam->worldToScreen(p);
  if (s.z <= 0) return;
  const sky::Vec2 size = world().screenSize();
  const sky::Vec2 lo = kViewMin * size, hi = kViewMax * size;
  const sky::Vec2 clamped{sky::clampf(s.x, lo.x, hi.x), sky::clampf(s.y, lo.y, hi.y)};
  // A craft already in view is not rewritten, which avoids rounding drift from projecting back and
  // forth.
  if (clamped.x == s.x && clamped.y == s.y) return;
  Vec3 origin, dir;
  cam->screenRay(clamped, origin, dir);
  if (std::fabs(dir.y) < 1e-4f) return;
  const float along = (p.y - origin.y) / dir.y;
  if (along <= 0) return;
  const Vec3 q = origin + dir * along;
  target.setPosition({q.x, p.y, q.z});
}

sky::Routine PP_CTRL::Canvas_FIND() {
  co_await sky::wait(0.2f);
  PP_ENERGY_BAR = find("PLAYER_PLANE_0(Clone)");
  showEnergyPanel();
}

sky::Routine PP_CTRL::NO_TOUCH_BUTTON_FALES() {
  co_await sky::wait(0.2f);
  fales();
}

void PP_CTRL::fales() {
  if (NO_TOUCH_BUTTON) NO_TOUCH_BUTTON->setActive(false);
}

// --- PC_CTRL_COORDINATE ---

void PC_CTRL_COORDINATE::fields(sky::FieldVisitor& v) {
  v.field("sp", sp);
  v.field("Speed", Speed);
}

void PC_CTRL_COORDINATE::start() {
  sp = find("PLAYER_CTRL");
}

void PC_CTRL_COORDINATE::update() {
  sky::GameObject* target = sp.get();
  if (!target) return;
  const Vec3 t = target->localPosition();
  // Limits the glide per frame: Speed 30 at 0.02 s allows 0.6 units. PP_DEAD sets Speed to 0,
  // which freezes the object here.
  const float step = static_cast<float>(Speed) * deltaTime();
  object().setLocalPosition(sky::moveTowards(object().localPosition(), {t.x, 0.1f, t.z}, step));
}

// --- PC_CTRL ---

void PC_CTRL::fields(sky::FieldVisitor& v) {
  v.field("m_textMeshDisplayText", m_textMeshDisplayText);
  v.field("DIs", DIs);
  v.field("a", a);
  v.field("PC", PC);
  v.field("COORDINATE", COORDINATE);
}

void PC_CTRL::start() {
  if (sky::GameObject* o = find("DisplayText")) m_textMeshDisplayText = o->get<sky::TextMesh>();
}

void PC_CTRL::update() {
  if (!world().input().pointerHeld()) return;
  if (m_textMeshDisplayText) m_textMeshDisplayText->text = "드래그중이다!";
  if (sky::Camera* cam = world().mainCamera())
    object().setPosition(cam->screenToWorld(world().input().pointerPosition(), DIs));
  // `a` is a one-shot latch: the first held frame after onPointerUp places COORDINATE below PC,
  // and later frames of that drag leave it there. While either reference is empty the latch stays
  // set.
  if (a && PC && COORDINATE) {
    const Vec3 p = PC->position();
    COORDINATE->setPosition({p.x, -1.f, p.z});
    a = false;
  }
}

void PC_CTRL::onPointerUp() {
  if (m_textMeshDisplayText) m_textMeshDisplayText->text = "드래그중이 아님";
  a = true;
}
