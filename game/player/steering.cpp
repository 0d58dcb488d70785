/*
 * Turns touch input into the position of a steering target, which a separate craft body then
 * chases at limited speed. Steering::update first carries the target along with the rig, then
 * applies the finger, and last pulls the result back into the camera's view. Press and release
 * also switch the time scale and the overlay, with a short routine delaying the hiding. DragProbe
 * works apart from this and only moves itself, a text and a marker.
 */
#include "game/player/steering.h"

#include <cmath>

#include "game/player/craft_energy.h"

using sky::Vec3;

// --- PP_CTRL ---

void Steering::fields(sky::FieldVisitor& v) {
  v.field("PP", dragged);
  v.field("initMousePos", initMousePos);
  v.field("MC", rig);
  v.field("NO_TOUCH_BUTTON", noTouchOverlay);
  v.field("PP_ENERGY_BAR", craftModel);
  v.field("TIME_SPEED", touchTimeScale, sky::FieldRange{0});
  v.field("TIME_SPEED_STOP", liftedTimeScale, sky::FieldRange{0});
}

void Steering::start() {
  if (!dragged.isSet()) dragged = &object();
  noTouchOverlay = find("NO_TOUCH_BUTTON");
  startRoutine(&Steering::findEnergyPanel);
  if (sky::GameObject* rigObject = find("MAIN_CTRL")) rig = rigObject->get<ScrollingRig>();
}

bool Steering::touchPoint(Vec3& out) const {
  sky::Camera* cam = world().mainCamera();
  if (!cam) return false;
  out = cam->screenToWorld(world().input().pointerPosition(), kTouchDistance);
  return true;
}

void Steering::showEnergyPanel() {
  // A lift that comes before the model is found shows no panel; findEnergyPanel calls this again
  // once its search is done.
  if (!craftModel) return;
  if (auto* energy = craftModel->get<CraftEnergy>()) energy->startByName("Paten3");
}

void Steering::update() {
  sky::GameObject* target = dragged.get();
  if (!target) return;
  const sky::Input& in = world().input();
  const float dt = deltaTime();
  ScrollingRig* foundRig = rig.get();

  if (foundRig) {
    // Keep the target inside the band in front of the rig.
    const float rigDepth = foundRig->object().localPosition().z;
    // With the rig at depth 10 the target is held between 9.6 and 32. Both depths are local, so
    // the band is only right while rig and target share a parent space.
    Vec3 p = target->localPosition();
    if (p.z < rigDepth - 0.4f) {
      p.z = rigDepth - 0.4f;
      target->setLocalPosition(p);
    } else if (p.z > rigDepth + 22.f) {
      p.z = rigDepth + 22.f;
      target->setLocalPosition(p);
    }
    // Carries the target along at the rig's speed, so without touch it keeps its place in the
    // band.
    target->translate(sky::kForward * (foundRig->speed * dt));
  }

  if (in.pointerDown()) {
    world().setTimeScale(touchTimeScale);
    // Restarts the drag from the pressed point; otherwise the first held frame would measure from
    // where the previous touch ended and the target would jump.
    touchPoint(initMousePos);
    if (noTouchOverlay && noTouchOverlay->activeSelf())
      startRoutine(&Steering::hideNoTouchOverlaySoon);
  }

  if (in.pointerHeld() && in.hands().followFinger) {
    followFinger(*target, in.pointerPosition() + sky::Vec2{0, in.hands().fingerOffset});
  } else if (in.pointerHeld()) {
    // NOTE: the finger's depth is applied 1.2-fold; this cancels that gain for the camera's own
    // forward motion, so a finger held still keeps the craft still relative to the rig.
    if (foundRig) target->translate(sky::kForward * (-1.2f * foundRig->speed * dt));
    // At rig speed 10 and a frame of 0.02 s the target has gone forward 0.2 and back 0.24. If the
    // camera also advanced 0.2, a still finger's world point adds 1.2 * 0.2 = 0.24, leaving the
    // net 0.2 of the rig.
    Vec3 w;
    if (touchPoint(w)) {
      const Vec3 prev = initMousePos;
      initMousePos = w;
      const Vec3 pos = target->position();
      const float x = sky::clampf(pos.x + (w.x - prev.x), -kSideLimit, kSideLimit);
      const float z = sky::clampf(pos.z + 1.2f * (w.z - prev.z), -kDepthLimit, kDepthLimit);
      target->setPosition({x, pos.y, z});
    }
  }

  if (in.pointerUp()) {
    world().setTimeScale(liftedTimeScale);
    // NOTE: a touch shorter than the overlay's 0.2 s delay would otherwise hide the overlay
    // after the lift, leaving the game slowed with nothing saying so.
    stopRoutine(&Steering::hideNoTouchOverlaySoon);
    if (noTouchOverlay) noTouchOverlay->setActive(true);
    showEnergyPanel();
  }

  // Runs after the band and the drag, with or without a touch, so the view limit has the last word
  // on the position.
  keepInView(*target);
}

void Steering::followFinger(sky::GameObject& target, sky::Vec2 screenPoint) {
  const sky::Camera* cam = world().mainCamera();
  if (!cam) return;
  // Keeps the stored finger point current, so a change to relative dragging during a touch starts
  // without a jump.
  touchPoint(initMousePos);
  const Vec3 p = target.position();
  Vec3 origin, dir;
  cam->screenRay(screenPoint, origin, dir);
  // A ray almost parallel to the flight plane would make the division below blow up, so the target
  // stays where it is.
  if (std::fabs(dir.y) < 1e-4f) return;
  // Ray length to the target's height: from a camera at height 20 to a target at 0 with dir.y -0.8
  // it is 25. A result of zero or less means the plane is not in front of the camera.
  const float along = (p.y - origin.y) / dir.y;
  if (along <= 0) return;
  const Vec3 q = origin + dir * along;
  target.setPosition({sky::clampf(q.x, -kSideLimit, kSideLimit), p.y,
                      sky::clampf(q.z, -kDepthLimit, kDepthLimit)});
}

void Steering::keepInView(sky::GameObject& target) const {
  // NOTE: the stage camera scrolls with the stage instead of riding the rig (see
  // STAGE_CAMERA), so the rig's band alone would let a swipe carry the craft off the screen.
  const sky::Camera* cam = world().mainCamera();
  if (!cam) return;
  const Vec3 p = target.position();
  const Vec3 s = cam->worldToScreen(p);
  if (s.z <= 0) return;
  const sky::Vec2 size = world().screenSize();
  // On a 1000 by 2000 screen the target may lie between 60 and 940 across and 140 and 1600 up.
  const sky::Vec2 lo = kViewMin * size, hi = kViewMax * size;
  const sky::Vec2 clamped{sky::clampf(s.x, lo.x, hi.x), sky::clampf(s.y, lo.y, hi.y)};
  // Inside the view the position is left untouched, which spares it the rounding of a trip to the
  // screen and back.
  if (clamped.x == s.x && clamped.y == s.y) return;
  Vec3 origin, dir;
  cam->screenRay(clamped, origin, dir);
  if (std::fabs(dir.y) < 1e-4f) return;
  const float along = (p.y - origin.y) / dir.y;
  if (along <= 0) return;
  const Vec3 q = origin + dir * along;
  target.setPosition({q.x, p.y, q.z});
}

sky::Routine Steering::findEnergyPanel() {
  co_await sky::wait(0.2f);
  craftModel = find("PLAYER_PLANE_0(Clone)");
  showEnergyPanel();
}

sky::Routine Steering::hideNoTouchOverlaySoon() {
  co_await sky::wait(0.2f);
  hideNoTouchOverlay();
}

void Steering::hideNoTouchOverlay() {
  if (noTouchOverlay) noTouchOverlay->setActive(false);
}

// --- PC_CTRL_COORDINATE ---

void CraftBody::fields(sky::FieldVisitor& v) {
  v.field("sp", sp);
  v.field("Speed", speed);
}

void CraftBody::start() {
  sp = find("PLAYER_CTRL");
}

void CraftBody::update() {
  sky::GameObject* target = sp.get();
  if (!target) return;
  const Vec3 t = target->localPosition();
  const float step = static_cast<float>(speed) * deltaTime();
  // The step caps the movement, so the body stops on the target without overshooting: speed 20
  // over 0.02 s gives at most 0.4 units. Height heads for 0.1 whatever the target's own height is.
  object().setLocalPosition(sky::moveTowards(object().localPosition(), {t.x, 0.1f, t.z}, step));
}

// --- PC_CTRL ---

void DragProbe::fields(sky::FieldVisitor& v) {
  v.field("m_textMeshDisplayText", displayText);
  v.field("DIs", planeDistance);
  v.field("a", a);
  v.field("PC", craftBody);
  v.field("COORDINATE", marker);
}

void DragProbe::start() {
  if (sky::GameObject* o = find("DisplayText")) displayText = o->get<sky::TextMesh>();
}

void DragProbe::update() {
  if (!world().input().pointerHeld()) return;
  if (displayText) displayText->text = "드래그중이다!";
  if (sky::Camera* cam = world().mainCamera())
    object().setPosition(cam->screenToWorld(world().input().pointerPosition(), planeDistance));
  // Clearing the flag places the marker once per drag; onPointerUp sets it again for the next one.
  if (a && craftBody && marker) {
    const Vec3 p = craftBody->position();
    marker->setPosition({p.x, -1.f, p.z});
    a = false;
  }
}

void DragProbe::onPointerUp() {
  if (displayText) displayText->text = "드래그중이 아님";
  a = true;
}

std::span<const sky::NamedRoutine<Steering>> Steering::routines() {
  static const sky::NamedRoutine<Steering> kList[] = {
      {"Canvas_FIND", &Steering::findEnergyPanel},
      {"NO_TOUCH_BUTTON_FALES", &Steering::hideNoTouchOverlaySoon}};
  return kList;
}
