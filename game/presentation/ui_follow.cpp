#include "game/presentation/ui_follow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/display/display.h"

SKY_REGISTER_COMPONENT(UI_FOLLOW);

void UI_FOLLOW::fields(sky::FieldVisitor& v) {
  v.field("TARGET", TARGET);
  v.field("RAISE", RAISE, sky::FieldRange{0});
  v.field("TOP_BAND", TOP_BAND, sky::FieldRange{0});
  v.field("MARGIN", MARGIN, sky::FieldRange{0});
}

void UI_FOLLOW::onEnable() {
  place();
}

void UI_FOLLOW::lateUpdate() {
  place();
}

void UI_FOLLOW::place() {
  auto* group = object().get<sky::UIGroup>();
  const sky::GameObject* target = TARGET ? TARGET.get() : object().parent();
  const sky::Camera* cam = world().mainCamera();
  if (!group || !target || !cam) return;
  const sky::Vec3 at = cam->worldToScreen(target->position());
  if (at.z <= 0) return;  // behind the camera: leave the panel where it was
  const sky::Vec2 screen = world().screenSize();
  // The layout scales the panel and its offset by the local scales above it.
  sky::Vec2 inherited(1);
  for (const sky::GameObject* p = object().parent(); p; p = p->parent())
    inherited *= sky::Vec2(p->localScale());
  if (inherited.x == 0 || inherited.y == 0) return;
  const sky::Vec2 half =
      glm::abs(group->rect.size * inherited * sky::Vec2(object().localScale())) * 0.5f;
  // NOTE: above the craft, where neither the craft nor the thumb under it covers the panel.
  float y = at.y + RAISE;
  if (y + half.y > screen.y - TOP_BAND) y = at.y - RAISE;
  const float x =
      std::clamp(at.x, MARGIN + half.x, std::max(MARGIN + half.x, screen.x - MARGIN - half.x));
  y = std::clamp(y, MARGIN + half.y, std::max(MARGIN + half.y, screen.y - MARGIN - half.y));
  group->rect.anchor = {0, 0};
  group->rect.offset = sky::Vec2(x, y) / inherited;
}
