#include "game/core/fade.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(FADE);
SKY_REGISTER_COMPONENT(FADE_1);

float fadeStep(float alpha, bool white, float dt, float speed) {
  if (white && alpha > 0) return alpha - dt * speed;
  if (!white && alpha < 1) return alpha + dt * speed;
  return alpha;
}

namespace {

// The first mesh, sprite or text mesh of the object or its children, depth first.
sky::Component* firstDrawable(sky::GameObject& o) {
  if (auto* m = o.get<sky::MeshRenderer>()) return m;
  if (auto* s = o.get<sky::SpriteRenderer>()) return s;
  if (auto* t = o.get<sky::TextMesh>()) return t;
  for (sky::GameObject* c : o.children())
    if (sky::Component* d = firstDrawable(*c)) return d;
  return nullptr;
}

sky::Color* colorOf(sky::Component* c) {
  if (auto* m = dynamic_cast<sky::MeshRenderer*>(c)) return &m->color;
  if (auto* s = dynamic_cast<sky::SpriteRenderer*>(c)) return &s->color;
  if (auto* t = dynamic_cast<sky::TextMesh*>(c)) return &t->color;
  return nullptr;
}

}  // namespace

// --- FADE ---

void FADE::fields(sky::FieldVisitor& v) {
  v.field("SPEED", SPEED);
  v.field("image", image);
  v.field("White", White);
  v.field("color", color);
  v.field("LOADING", LOADING);
  v.field("LOADING_SEE", LOADING_SEE);
}

void FADE::awake() {
  image = object().get<sky::UIImage>();
  if (White) color.a = 1;
  if (image) image->color = color;
}

void FADE::start() {
  if (LOADING_SEE) startRoutine("LOADING_PATEN", LOADING_PATEN());
}

void FADE::update() {
  color.a = fadeStep(color.a, White, world().time().deltaTime, SPEED);
  if (image) image->color = color;
}

sky::Routine FADE::LOADING_PATEN() {
  co_await sky::wait(kLoadingWait);
  if (LOADING) LOADING->setActive(true);
}

// --- FADE_1 ---

void FADE_1::fields(sky::FieldVisitor& v) {
  v.field("SPEED", SPEED);
  v.field("LOADING_SPEED", LOADING_SPEED);
  v.field("PANELL", PANELL);
  v.field("White", White);
  v.field("color", color);
  v.field("LOADING", LOADING);
  v.field("LOADING_SEE", LOADING_SEE);
}

void FADE_1::awake() {
  PANELL = firstDrawable(object());
  if (White) color.a = 1;
  apply();
}

void FADE_1::start() {
  if (LOADING_SEE) startRoutine("LOADING_PATEN", LOADING_PATEN());
}

void FADE_1::update() {
  color.a = fadeStep(color.a, White, world().time().deltaTime, SPEED);
  apply();
}

void FADE_1::apply() {
  if (sky::Color* c = colorOf(PANELL.get())) *c = color;
}

sky::Routine FADE_1::LOADING_PATEN() {
  co_await sky::wait(LOADING_SPEED);
  if (LOADING) LOADING->setActive(true);
}
