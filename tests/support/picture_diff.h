// Comparing offscreen pictures of a world: how many pixels two pictures of the same size differ
// in, around the screen point of an object.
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
/// `a` and `b`, inside the box of half-sizes `half` (reference-screen pixels) around the screen
/// point of `o` seen by the world's main camera.
int changedAround(sky::World& w, sky::GameObject* o, sky::Vec2 half, const Picture& a,
                  const Picture& b, int width, int height);

}  // namespace pictures
