// Reading one reference field of a component by its field name, for code that must reach another
// subsystem's component without depending on its class (found by type name, read by field name).
#pragma once

#include <string_view>

#include "engine/core/component.h"

/// The object held in `c`'s object field `name`, or nullptr (no such field, or it is empty).
sky::GameObject* objectFieldOf(sky::Component& c, std::string_view name);
/// The component held in `c`'s component field `name`, or nullptr (no such field, or empty).
sky::Component* componentFieldOf(sky::Component& c, std::string_view name);
