// Shared pieces of the lobby's touch behaviours: the object a touch lands on, and switching
// referenced objects on and off.
#pragma once

#include "engine/core/refs.h"

namespace sky {
class GameObject;
class World;
}  // namespace sky

/// Longest touch ray of the lobby's buttons, in units.
inline constexpr float kLobbyRayLength = 1111.f;

/// The object whose volume the ray from the main camera through the pointer meets first, within
/// `maxDistance`; nullptr without a main camera or a hit.
sky::GameObject* objectUnderPointer(sky::World& world, float maxDistance = kLobbyRayLength);

/// Activates or deactivates a referenced object; an empty reference is skipped.
void setObjectActive(const sky::ObjRef& object, bool on);
