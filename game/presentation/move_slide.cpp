/*
 * Turns pointer drags into lobby motion by projecting the pointer into the world through the main
 * camera. In MOVE_SLIDE, update() keeps the object under the pointer while the height() routine
 * samples that object's position twice and compares the samples. SLIDE instead adds the pointer's
 * movement since the last frame to PP.
 */
#include "game/presentation/move_slide.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(MOVE_SLIDE);
SKY_REGISTER_COMPONENT(SLIDE);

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

void MOVE_SLIDE::fields(sky::FieldVisitor& v) {
  v.field("test", test);
  v.field("ab", ab);
  v.field("A", A);
  v.field("B", B);
  v.field("distance", distance);
  v.field("WORLD_MAP_BACK", WORLD_MAP_BACK);
  v.field("a88", a88);
  v.field("height_ON", height_ON);
  v.field("LAYERMASK", LAYERMASK);
  v.field("LIEFT_ON", LIEFT_ON);
  v.field("LOBBY_animator", LOBBY_animator);
}

void MOVE_SLIDE::onPointerDown() {
  dragging_ = true;
  startRoutine("height", height());
}

void MOVE_SLIDE::onPointerUp() {
  dragging_ = false;
  // The routine does not clear this flag itself, so the release has to.
  height_ON = false;
  stopRoutine("height");
}

void MOVE_SLIDE::update() {
  if (!dragging_ || !world().input().pointerHeld()) return;
  sky::Vec3 p;
  if (pointerWorld(world(), ab, p)) object().setPosition(p);
}

sky::Routine MOVE_SLIDE::height() {
  distance = 0;
  height_ON = true;
  co_await sky::wait(test);
  if (sky::GameObject* a = A.get()) a->setPosition(object().position());
  co_await sky::wait(test);
  if (sky::GameObject* b = B.get()) b->setPosition(object().position());
  // Both markers are fetched again after the waits, as either may have gone; a swipe needs the two
  // of them.
  sky::GameObject* a = A.get();
  sky::GameObject* b = B.get();
  if (!a || !b) co_return;
  distance = b->position().x - a->position().x;
  sky::Animator* anim = LOBBY_animator.get();
  if (!anim) co_return;
  const float lobbyY = anim->object().localPosition().y;
  // The animator's height tells which way the lobby can still go. A.x = 1.0 and B.x = 1.2 give
  // 0.2, enough for a right swipe if the lobby is below 2; at exactly 2 neither trigger fires.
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

void SLIDE::fields(sky::FieldVisitor& v) {
  v.field("PP", PP);
  v.field("initMousePos", initMousePos);
}

void SLIDE::onPointerDown() {
  dragging_ = true;
  pointerWorld(world(), kSlideDepth, initMousePos);
}

void SLIDE::onPointerUp() {
  dragging_ = false;
}

void SLIDE::update() {
  if (!dragging_ || !world().input().pointerHeld()) return;
  sky::GameObject& self = object();
  sky::Vec3 own = self.position();
  // Pins x and z and keeps its own y, even when no camera is found below.
  self.setPosition({-3.079026f, own.y, -12.49512f});
  sky::Vec3 now;
  if (!pointerWorld(world(), kSlideDepth, now)) return;
  if (sky::GameObject* dragged = PP.get()) {
    // With PP at y = 10, a pointer moving from 1.0 to 1.5 puts it at 10.5.
    float y =
        sky::clampf(dragged->position().y + (now.y - initMousePos.y), -kSlideLimit, kSlideLimit);
    dragged->setPosition({2.11f, y, -14.2f});
  }
  // The next frame measures from here; keeping the press point would add the whole drag again each
  // frame.
  initMousePos = now;
}
