/*
 * Maps drawing layer names to numbers through a small fixed table, matching names exactly.
 */
#include "game/presentation/sorting_layers.h"

namespace {
struct Layer {
  std::string_view name;
  int32_t id;
};
constexpr Layer kLayers[] = {
    {"Background", -1}, {"Default", 0}, {"Foreground", 1}, {"New Layer 2", 2}};
}  // namespace

int32_t sortingLayerId(std::string_view name, bool& known) {
  for (const Layer& l : kLayers)
    if (l.name == name) {
      known = true;
      return l.id;
    }
  // The returned 0 is also the number of "Default", so only this flag tells them apart.
  known = false;
  return 0;
}

int32_t sortingLayerId(std::string_view name) {
  bool known = false;
  return sortingLayerId(name, known);
}
