// Where a finger touches a button: the middle of an interface button's box, or the screen point
// of a button in the world where the main camera shows it.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace sky {
class GameObject;
class World;
}  // namespace sky

/// The screen point (reference pixels) at which a touch lands on `button`: the middle of its box
/// when it is an interface image, else the point under the main camera of
/// its position; nothing when it is a world object outside the camera's view (or there is no
/// camera).
std::optional<sky::Vec2> touchPointOf(const sky::World& world, const sky::GameObject& button);
