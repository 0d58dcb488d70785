/*
 * Finds a button's touch point by interface layout or by camera projection, depending on whether
 * the object carries a UIImage.
 */
#include "game/core/touch_point.h"

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/display/ui_layout.h"

std::optional<sky::Vec2> touchPointOf(const sky::World& world, const sky::GameObject& button) {
  if (const sky::UIImage* img = button.get<sky::UIImage>())
    return sky::layoutUi(button, img->rect, world.screenSize()).centre;
  const sky::Camera* cam = world.mainCamera();
  if (!cam) return std::nullopt;
  const sky::Vec3 s = cam->worldToScreen(button.position());
  const sky::Vec2 size = world.screenSize();
  // A z of 0 or less is not in front of the camera, though x and y could still fall inside the
  // screen.
  if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > size.x || s.y > size.y) return std::nullopt;
  return sky::Vec2{s.x, s.y};
}
