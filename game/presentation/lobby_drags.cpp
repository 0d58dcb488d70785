/*
 * Turns touches on two lobby objects into motion. A press on the swipe object starts a timed
 * routine while update keeps that object under the pointer, so the routine can sample its position
 * twice and pick an animation trigger from the difference. A press on the panel handle stores a
 * world anchor, and update then shifts the panel by how far the touch has moved since the last
 * frame.
 */
#include "game/presentation/lobby_drags.h"

#include "engine/core/world.h"

namespace {
// World point under the pointer at `depth` in front of the main camera; false without a camera.
bool pointerWorld(sky::World& w, float depth, sky::Vec3& out) {
  sky::Camera* cam = w.mainCamera();
  if (!cam) return false;
  out = cam->screenToWorld(w.input().pointerPosition(), depth);
  return true;
}

constexpr float kSwipeMin = 0.15f;
constexpr float kLobbyHeight = 2.f;
constexpr float kSlideDepth = 22.f;
constexpr float kSlideLimit = 4444.5f;
}  // namespace

void SwipeAnimations::fields(sky::FieldVisitor& v) {
  v.field("test", test);
  v.field("ab", ab);
  v.field("A", probeA);
  v.field("B", probeB);
  v.field("distance", distance);
  v.field("WORLD_MAP_BACK", unusedMapBack);
  v.field("a88", a88);
  v.field("height_ON", measuring);
  v.field("LAYERMASK", layerMask);
  v.field("LIEFT_ON", unusedLeft);
  v.field("LOBBY_animator", lobbyAnimator);
}

void SwipeAnimations::onPointerDown() {
  dragging_ = true;
  startRoutine(&SwipeAnimations::height);
}

void SwipeAnimations::onPointerUp() {
  dragging_ = false;
  measuring = false;
  // Letting go before the second sample, 2 × `test` seconds after the press, cancels the swipe, so
  // no trigger fires.
  stopRoutine(&SwipeAnimations::height);
}

void SwipeAnimations::update() {
  if (!dragging_ || !world().input().pointerHeld()) return;
  sky::Vec3 p;
  if (pointerWorld(world(), ab, p)) object().setPosition(p);
}

sky::Routine SwipeAnimations::height() {
  distance = 0;
  measuring = true;
  co_await sky::wait(test);
  if (sky::GameObject* a = probeA.get()) a->setPosition(object().position());
  co_await sky::wait(test);
  if (sky::GameObject* b = probeB.get()) b->setPosition(object().position());
  sky::GameObject* a = probeA.get();
  sky::GameObject* b = probeB.get();
  if (!a || !b) co_return;
  distance = b->position().x - a->position().x;
  sky::Animator* anim = lobbyAnimator.get();
  if (!anim) co_return;
  // The lobby's height decides which swipe counts: below 2 only a rightward one, above 2 only a
  // leftward one, at exactly 2 neither. With A at x 1.0 and B at 1.5, distance is 0.5, which fires
  // "LOBBY_2" when the height is 0.
  const float lobbyY = anim->object().localPosition().y;
  if (distance >= kSwipeMin && lobbyY < kLobbyHeight) {
    anim->setTrigger("LOBBY_2");
    distance = 0;
    co_return;
  }
  if (distance <= -kSwipeMin && lobbyY > kLobbyHeight) {
    anim->setTrigger("LOBBY_3");
    distance = 0;
  }
}

void PanelDrag::fields(sky::FieldVisitor& v) {
  v.field("PP", dragged);
  v.field("initMousePos", initMousePos);
}

void PanelDrag::onPointerDown() {
  dragging_ = true;
  pointerWorld(world(), kSlideDepth, initMousePos);
}

void PanelDrag::onPointerUp() {
  dragging_ = false;
}

void PanelDrag::update() {
  if (!dragging_ || !world().input().pointerHeld()) return;
  sky::GameObject& self = object();
  sky::Vec3 own = self.position();
  self.setPosition({-3.079026f, own.y, -12.49512f});
  sky::Vec3 now;
  if (!pointerWorld(world(), kSlideDepth, now)) return;
  if (sky::GameObject* draggedObject = dragged.get()) {
    float y = sky::clampf(draggedObject->position().y + (now.y - initMousePos.y), -kSlideLimit,
                          kSlideLimit);
    draggedObject->setPosition({2.11f, y, -14.2f});
  }
  // The anchor moves on even while the clamp holds the panel, so a finger that turns back moves it
  // at once.
  initMousePos = now;
}

std::span<const sky::NamedRoutine<SwipeAnimations>> SwipeAnimations::routines() {
  static const sky::NamedRoutine<SwipeAnimations> kList[] = {{"height", &SwipeAnimations::height}};
  return kList;
}
