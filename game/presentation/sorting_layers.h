// The drawing layers by name, as scenes write them. Layers draw in their number's order; order
// within a layer comes from each drawable's sortingOrder.
#pragma once

#include <cstdint>
#include <string_view>

/// Number of the layer `name`: "Background" −1, "Default" 0, "Foreground" 1, "New Layer 2" 2.
/// An unknown name gives "Default" and sets `known` to false.
int32_t sortingLayerId(std::string_view name, bool& known);
/// The same for a name known to be one of the layers above.
int32_t sortingLayerId(std::string_view name);
