/*
 * Switches an object off on listed stages, and gives a mesh its drawing layer and order from named
 * fields.
 */
#include "game/presentation/stage_effects.h"

#include <string_view>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/stage_context.h"
#include "game/presentation/sorting_layers.h"

// Compares whole strings, so "3" does not match "30" and "03" matches nothing.
bool stageWithoutShadow(const std::string& stage) {
  static constexpr std::string_view kNoShadow[] = {"3",  "8",  "13", "23", "25",
                                                   "30", "32", "33", "34", "41"};
  for (std::string_view s : kNoShadow)
    if (stage == s) return true;
  return false;
}

void DropShadow::start() {
  // Without a stage context the shadow stays active.
  const StageContext* lv = StageContext::instance(world());
  if (lv && stageWithoutShadow(lv->stageScene)) object().setActive(false);
}

void MeshSortingLayer::fields(sky::FieldVisitor& v) {
  v.field("sortingLayerName", sortingLayerName);
  v.field("sortingOrder", sortingOrder);
}

void MeshSortingLayer::apply() {
  if (auto* m = object().get<sky::MeshRenderer>()) {
    m->sortingLayer = sortingLayerId(sortingLayerName);
    m->sortingOrder = sortingOrder;
  }
}

void MeshSortingLayer::start() {
  bool known = false;
  sortingLayerId(sortingLayerName, known);
  // Reported here and not in apply, which runs each frame and would repeat the message.
  if (!known)
    world().log("SortingLayerInMeshRenderer on \"" + object().name() + "\": drawing layer \"" +
                sortingLayerName + "\" is unknown; drawn on \"Default\"");
  apply();
}

// Writing the values again each frame lets later changes to the two fields reach the mesh.
void MeshSortingLayer::update() {
  apply();
}
