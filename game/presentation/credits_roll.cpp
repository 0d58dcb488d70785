#include "game/presentation/credits_roll.h"

#include <vector>

#include "engine/core/world.h"
#include "engine/display/display.h"

void CreditsRoll::fields(sky::FieldVisitor& v) {
  v.field("SPEED", speed, sky::FieldRange{1});
  v.field("DONE", done);
  v.field("ROLLED", rolled);
}

namespace {
/// Moves `rect` up by `dy`; true while any part of it is still at or below the screen's top.
bool scroll(sky::UiRect& rect, float dy, float screenHeight) {
  rect.offset.y += dy;
  const float bottom = rect.anchor.y * screenHeight + rect.offset.y - rect.size.y * 0.5f;
  return bottom <= screenHeight;
}
}  // namespace

void CreditsRoll::update() {
  if (rolled) return;
  const float dy = speed * deltaTime();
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
  rolled = true;
  if (sky::GameObject* doneObject = done.get()) doneObject->setActive(true);
}
