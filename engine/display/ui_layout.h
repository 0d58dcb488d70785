// Where interface elements lie on the reference screen: each element's rect is placed inside its
// container (the nearest ancestor with a UIImage or UIGroup, else the screen), scaled by the local
// scales of its object and its ancestors. Drawing and touches use the same boxes.
#pragma once

#include "engine/core/math.h"

namespace sky {

class GameObject;
struct UiRect;

/// A placed box in reference pixels (origin bottom-left).
struct UiBox {
  Vec2 centre{0};
  Vec2 size{0};
  /// The element's scale: the local scales (x, y) of its object and every ancestor.
  Vec2 scale{1};
  Vec2 min() const { return centre - size * 0.5f; }
  Vec2 max() const { return centre + size * 0.5f; }
  bool contains(Vec2 p) const;
};

/// The box of `rect` on `object`, inside the object's container on a screen of `screen` pixels.
UiBox layoutUi(const GameObject& object, const UiRect& rect, Vec2 screen);

/// The rect by which `object` lays out its children (its UIImage's or UIGroup's), or nullptr.
const UiRect* containerRect(const GameObject& object);

}  // namespace sky
