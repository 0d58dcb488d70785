/*
 * Finds an element's box by recursion: the nearest container above it is laid out first, up to the
 * screen, and the element is then placed in the result. Nothing is cached, so a call reflects the
 * scales and rects of that moment.
 */
#include "engine/display/ui_layout.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/display/display.h"

namespace sky {

bool UiBox::contains(Vec2 p) const {
  const Vec2 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

const UiRect* containerRect(const GameObject& o) {
  for (Component* c : o.components()) {
    if (c->removed()) continue;
    if (auto* img = dynamic_cast<UIImage*>(c)) return &img->rect;
    if (auto* group = dynamic_cast<UIGroup*>(c)) return &group->rect;
  }
  return nullptr;
}

namespace {

Vec2 scaleOf(const GameObject* o) {
  Vec2 s(1);
  for (; o; o = o->parent()) s *= Vec2(o->localScale());
  return s;
}

}  // namespace

UiBox layoutUi(const GameObject& o, const UiRect& r, Vec2 screen) {
  UiBox parent{screen * 0.5f, screen, Vec2(1)};
  for (const GameObject* a = o.parent(); a; a = a->parent())
    if (const UiRect* pr = containerRect(*a)) {
      parent = layoutUi(*a, *pr, screen);
      break;
    }
  const Vec2 inherited = scaleOf(o.parent());
  // The element's own scale affects its size but not its offset, which uses the ancestors' scale
  // alone.
  const Vec2 own = inherited * Vec2(o.localScale());
  // A size of 0 or less stretches: the container's size plus that amount.
  const Vec2 base{r.size.x > 0 ? r.size.x * own.x : parent.size.x + r.size.x * own.x,
                  r.size.y > 0 ? r.size.y * own.y : parent.size.y + r.size.y * own.y};
  UiBox b;
  b.centre = parent.min() + r.anchor * parent.size + r.offset * inherited;
  // A negative scale, or a stretch amount larger than the container, makes the size negative; the
  // absolute value keeps min() below max().
  b.size = {std::fabs(base.x), std::fabs(base.y)};
  b.scale = own;
  return b;
}

}  // namespace sky
