// Comparing offscreen pictures of a world: how many pixels two pictures of the same size differ
// in, inside a box of the reference screen (around an object's screen point, or an interface
// element's box).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace sky {
class World;
class GameObject;
}  // namespace sky

namespace pictures {

/// An RGBA picture, row 0 at the top, as the offscreen renderer writes it.
using Picture = std::vector<uint8_t>;

/// Pixels of a `width` × `height` picture that differ by more than 24 in a colour channel between
/// `a` and `b`, inside the box from `min` to `max` (reference-screen pixels, origin bottom-left).
int changedIn(const sky::World& w, sky::Vec2 min, sky::Vec2 max, const Picture& a, const Picture& b,
              int width, int height);

/// The same inside the box of half-sizes `half` around the screen point of `o` seen by the
/// world's main camera.
int changedAround(sky::World& w, sky::GameObject* o, sky::Vec2 half, const Picture& a,
                  const Picture& b, int width, int height);

}  // namespace pictures
