#include "game/presentation/ui_follow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/display/display.h"

void PanelFollower::fields(sky::FieldVisitor& v) {
  v.field("TARGET", target);
  v.field("OFFSET", offset);
  v.field("TOP_BAND", topBand, sky::FieldRange{0});
  v.field("MARGIN", margin, sky::FieldRange{0});
}

void PanelFollower::onEnable() {
  place();
}

void PanelFollower::lateUpdate() {
  place();
}

void PanelFollower::place() {
  auto* group = object().get<sky::UIGroup>();
  const sky::GameObject* targetObject = target ? target.get() : object().parent();
  const sky::Camera* cam = world().mainCamera();
  if (!group || !targetObject || !cam) return;
  const sky::Vec3 at = cam->worldToScreen(targetObject->position());
  if (at.z <= 0) return;  // behind the camera: leave the panel where it was
  // The layout scales the panel and its offset by the local scales above it.
  sky::Vec2 inherited(1);
  for (const sky::GameObject* p = object().parent(); p; p = p->parent())
    inherited *= sky::Vec2(p->localScale());
  if (inherited.x == 0 || inherited.y == 0) return;
  const sky::Vec2 half =
      glm::abs(group->rect.size * inherited * sky::Vec2(object().localScale())) * 0.5f;
  const sky::Vec2 screen = world().screenSize();
  const sky::Vec2 lo = sky::Vec2(margin) + half;
  const sky::Vec2 hi = glm::max(lo, screen - half - sky::Vec2(margin, std::max(margin, topBand)));
  // Beside the target, on the other side where this one has no room.
  sky::Vec2 p = sky::Vec2(at.x, at.y) + offset;
  if (p.x < lo.x || p.x > hi.x) p.x = at.x - offset.x;
  if (p.y < lo.y || p.y > hi.y) p.y = at.y - offset.y;
  p = glm::clamp(p, lo, hi);
  group->rect.anchor = {0, 0};
  group->rect.offset = p / inherited;
}
