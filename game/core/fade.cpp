/*
 * Animates the alpha of a cover colour and writes the whole colour to an interface image or to a
 * drawable under the object. Both components take the same path: awake finds the target and shows
 * the first colour, start may launch the delayed loading indicator, and update steps the alpha and
 * writes it again.
 */
#include "game/core/fade.h"

#include "engine/core/world.h"

// Motion stops once the end is reached or passed: fading out from 0.01 with dt 0.02 and speed 1
// gives -0.01, which the next call returns unchanged.
float fadeStep(float alpha, bool white, float dt, float speed) {
  if (white && alpha > 0) return alpha - dt * speed;
  if (!white && alpha < 1) return alpha + dt * speed;
  return alpha;
}

namespace {

// The first mesh, sprite or text mesh of the object or its children, depth first.
sky::Component* firstDrawable(sky::GameObject& o) {
  // The object's own parts come before its children's, and a mesh comes before a sprite or a text.
  if (auto* m = o.get<sky::MeshRenderer>()) return m;
  if (auto* s = o.get<sky::SpriteRenderer>()) return s;
  if (auto* t = o.get<sky::TextMesh>()) return t;
  for (sky::GameObject* c : o.children())
    if (sky::Component* d = firstDrawable(*c)) return d;
  return nullptr;
}

// A null component fails all three casts and gives nullptr, so apply then writes nothing.
sky::Color* colorOf(sky::Component* c) {
  if (auto* m = dynamic_cast<sky::MeshRenderer*>(c)) return &m->color;
  if (auto* s = dynamic_cast<sky::SpriteRenderer*>(c)) return &s->color;
  if (auto* t = dynamic_cast<sky::TextMesh*>(c)) return &t->color;
  return nullptr;
}

}  // namespace

// --- FADE ---

void FadeImage::fields(sky::FieldVisitor& v) {
  v.field("SPEED", speed);
  v.field("image", image);
  v.field("White", fadeOut);
  v.field("color", color);
  v.field("LOADING", loadingIndicator);
  v.field("LOADING_SEE", showLoading);
}

void FadeImage::awake() {
  image = object().get<sky::UIImage>();
  // Only a fade-out forces the starting alpha; a fade-in starts from the alpha in the scene data.
  if (fadeOut) color.a = 1;
  if (image) image->color = color;
}

void FadeImage::start() {
  if (showLoading) startRoutine(&FadeImage::showLoadingSoon);
}

void FadeImage::update() {
  color.a = fadeStep(color.a, fadeOut, world().time().deltaTime, speed);
  if (image) image->color = color;
}

sky::Routine FadeImage::showLoadingSoon() {
  co_await sky::wait(kLoadingWait);
  if (loadingIndicator) loadingIndicator->setActive(true);
}

// --- FADE_1 ---

void FadeMaterial::fields(sky::FieldVisitor& v) {
  v.field("SPEED", speed);
  v.field("LOADING_SPEED", loadingDelay);
  v.field("PANELL", drawable);
  v.field("White", fadeOut);
  v.field("color", color);
  v.field("LOADING", loadingIndicator);
  v.field("LOADING_SEE", showLoading);
}

void FadeMaterial::awake() {
  // Searched once, so a drawable added later is not picked up.
  drawable = firstDrawable(object());
  if (fadeOut) color.a = 1;
  apply();
}

void FadeMaterial::start() {
  if (showLoading) startRoutine(&FadeMaterial::showLoadingSoon);
}

void FadeMaterial::update() {
  color.a = fadeStep(color.a, fadeOut, world().time().deltaTime, speed);
  apply();
}

void FadeMaterial::apply() {
  if (sky::Color* c = colorOf(drawable.get())) *c = color;
}

sky::Routine FadeMaterial::showLoadingSoon() {
  co_await sky::wait(loadingDelay);
  if (loadingIndicator) loadingIndicator->setActive(true);
}

std::span<const sky::NamedRoutine<FadeImage>> FadeImage::routines() {
  // Static because the returned span only points at the array.
  static const sky::NamedRoutine<FadeImage> kList[] = {
      {"LOADING_PATEN", &FadeImage::showLoadingSoon}};
  return kList;
}

std::span<const sky::NamedRoutine<FadeMaterial>> FadeMaterial::routines() {
  static const sky::NamedRoutine<FadeMaterial> kList[] = {
      {"LOADING_PATEN", &FadeMaterial::showLoadingSoon}};
  return kList;
}
