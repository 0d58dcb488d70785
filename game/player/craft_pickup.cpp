#include "game/player/craft_pickup.h"

#include <string>

#include "engine/core/world.h"
#include "game/core/data_manager.h"

void CraftPickup::fields(sky::FieldVisitor& v) {
  v.field("MINIPP_NUM", wingmanNumber);
  v.field("PP_NUM", craftNumber);
  v.field("PP_SELECT", mainCraftPickup);
  v.field("PPSMG", craftLoader);
  v.field("PP0", craftModels);
  v.field("MINIPP0", wingmanModels);
  v.field("PP03", craft3Model);
  v.field("PP04", craft4Model);
  v.field("PP05", craft5Model);
  v.field("PP07", craft7Model);
  v.field("PP08", craft8Model);
  v.field("PP10", craft10Model);
  v.field("PP11", craft11Model);
  v.field("MINI_PP03", wingman3Model);
  v.field("MINI_PP04", wingman4Model);
  v.field("MINI_PP05", wingman5Model);
  v.field("MINI_PP08", wingman8Model);
  v.field("MINI_PP09", wingman9Model);
  v.field("MINI_PP10", wingman10Model);
  v.field("MINI_PP11", wingman11Model);
}

void CraftPickup::start() {
  if (sky::GameObject* o = find("PP_SELECT_MG")) craftLoader = o->get<CraftLoader>();
  const std::vector<sky::TemplateRef>& models = mainCraftPickup ? craftModels : wingmanModels;
  const int32_t n = mainCraftPickup ? craftNumber : wingmanNumber;
  // The craft number indexes the model list directly; a number outside it shows no model.
  if (n < 0 || static_cast<size_t>(n) >= models.size() || !models[n]) {
    world().log(std::string("Z_ITEM: no display model for ") +
                (mainCraftPickup ? "PP0[" : "MINIPP0[") + std::to_string(n) + "] (list of " +
                std::to_string(models.size()) + ")");
    return;
  }
  sky::GameObject& self = object();
  world().spawn(*models[n].get(), self.position(), sky::eulerToQuat({90.f, 0.f, 0.f}), &self);
}

void CraftPickup::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("Player")) return;
  sky::GameObject& self = object();
  if (self.destroyPending()) return;
  if (DataManager* dm = DataManager::instance(world())) {
    if (mainCraftPickup)
      dm->nowPlayer.craftNumber = craftNumber;
    else
      dm->nowPlayer.wingmanNumber = wingmanNumber;
  }
  if (CraftLoader* mg = craftLoader.get()) mg->reloadChosenCraft();
  // NOTE: the pickup goes once collected. Left in place, the re-spawned craft model would touch
  // it again 0.1 s later and switch the craft over and over while the craft stays on it.
  world().destroy(&self);
}
