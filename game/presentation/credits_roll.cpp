#include "game/presentation/credits_roll.h"

#include <vector>

#include "engine/core/world.h"
#include "engine/display/display.h"

SKY_REGISTER_COMPONENT(CREDITS_ROLL);

void CREDITS_ROLL::fields(sky::FieldVisitor& v) {
  v.field("SPEED", SPEED, sky::FieldRange{1});
  v.field("DONE", DONE);
  v.field("ROLLED", ROLLED);
}

namespace {
/// Moves `rect` up by `dy`; true while any part of it is still at or below the screen's top.
bool scroll(sky::UiRect& rect, float dy, float screenHeight) {
  rect.offset.y += dy;
  const float bottom = rect.anchor.y * screenHeight + rect.offset.y - rect.size.y * 0.5f;
  return bottom <= screenHeight;
}
}  // namespace

void CREDITS_ROLL::update() {
  if (ROLLED) return;
  const float dy = SPEED * deltaTime();
  const float h = world().screenSize().y;
  bool showing = false;
  // Kept between frames so that the roll does not allocate while it runs.
  static std::vector<sky::UIText*> texts;
  static std::vector<sky::UIImage*> images;
  texts.clear();
  images.clear();
  object().getAllInChildren(texts);
  object().getAllInChildren(images);
  for (sky::UIText* t : texts) showing = scroll(t->rect, dy, h) || showing;
  for (sky::UIImage* i : images) showing = scroll(i->rect, dy, h) || showing;
  if (showing) return;
  ROLLED = true;
  if (sky::GameObject* done = DONE.get()) done->setActive(true);
}
