/*
 * Settles how scene pieces are drawn: a shadow object switches itself off on listed stages, and a
 * mesh renderer receives its layer and order by name from the component's fields.
 */
#include "game/presentation/shadow.h"

#include <string_view>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/ep_lv_manager.h"
#include "game/presentation/sorting_layers.h"

SKY_REGISTER_COMPONENT(SHADOW);
SKY_REGISTER_COMPONENT(SortingLayerInMeshRenderer);

bool stageWithoutShadow(const std::string& stage) {
  static constexpr std::string_view kNoShadow[] = {"3",  "8",  "13", "23", "25",
                                                   "30", "32", "33", "34", "41"};
  // The whole name must match, so "3" is listed while "31" is not.
  for (std::string_view s : kNoShadow)
    if (stage == s) return true;
  return false;
}

void SHADOW::start() {
  const EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(world());
  // Without a level manager the shadow stays on.
  if (lv && stageWithoutShadow(lv->NOW_Stage_Scene)) object().setActive(false);
}

void SortingLayerInMeshRenderer::fields(sky::FieldVisitor& v) {
  v.field("sortingLayerName", sortingLayerName);
  v.field("sortingOrder", sortingOrder);
}

void SortingLayerInMeshRenderer::apply() {
  if (auto* m = object().get<sky::MeshRenderer>()) {
    m->sortingLayer = sortingLayerId(sortingLayerName);
    m->sortingOrder = sortingOrder;
  }
}

void SortingLayerInMeshRenderer::start() {
  bool known = false;
  // This lookup only serves the warning, which is logged once here because apply, repeated every
  // frame, drops the flag.
  sortingLayerId(sortingLayerName, known);
  if (!known)
    world().log("SortingLayerInMeshRenderer on \"" + object().name() + "\": drawing layer \"" +
                sortingLayerName + "\" is unknown; drawn on \"Default\"");
  apply();
}

void SortingLayerInMeshRenderer::update() {
  // Repeated so that a later change to either field reaches the renderer.
  apply();
}
