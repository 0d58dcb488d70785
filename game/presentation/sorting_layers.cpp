#include "game/presentation/sorting_layers.h"

#include <set>
#include <string>

#include "engine/core/world.h"

namespace {
struct Layer {
  std::string_view name;
  int32_t id;
};
constexpr Layer kLayers[] = {
    {"Background", -1}, {"Default", 0}, {"Foreground", 1}, {"New Layer 2", 2}};
}  // namespace

int32_t sortingLayerId(sky::World& world, std::string_view name) {
  for (const Layer& l : kLayers)
    if (l.name == name) return l.id;
  static std::set<std::string, std::less<>> warned;
  if (warned.insert(std::string(name)).second)
    world.log("drawing layer \"" + std::string(name) + "\" is unknown; drawn on \"Default\"");
  return 0;
}
