#include "game/run/hud_side_swap.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/display/display.h"

namespace {

// Mirrors a box anchored to a side edge; false (and nothing changed) for any other box.
bool mirrorSideBox(sky::UiRect& r) {
  if (r.anchor.x != 0.f && r.anchor.x != 1.f) return false;
  r.anchor.x = 1.f - r.anchor.x;
  r.offset.x = -r.offset.x;
  return true;
}

}  // namespace

void HudSideSwap::awake() {
  if (!world().input().hands().pauseLeft) return;
  for (sky::GameObject* child : object().children()) {
    if (auto* image = child->get<sky::UIImage>())
      // A bar keeps filling from the edge it is pinned to.
      if (mirrorSideBox(image->rect) && image->fillMethod == 0)
        image->fillOrigin = 1 - image->fillOrigin;
    if (auto* text = child->get<sky::UIText>())
      if (mirrorSideBox(text->rect)) text->alignment = 2 - text->alignment;
  }
}
