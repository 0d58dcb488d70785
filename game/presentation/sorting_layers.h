// The drawing layers by name, as scenes write them. Layers draw in their number's order; order
// within a layer comes from each drawable's sortingOrder.
#pragma once

#include <cstdint>
#include <string_view>

namespace sky {
class World;
}

/// The layer number of `name`: "Background" −1, "Default" 0, "Foreground" 1, "New Layer 2" 2.
/// An unknown name is logged (once per name) and reads as "Default".
int32_t sortingLayerId(sky::World& world, std::string_view name);
