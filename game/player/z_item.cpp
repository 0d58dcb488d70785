#include "game/player/z_item.h"

#include <string>

#include "engine/core/world.h"
#include "game/core/data_manager.h"

void Z_ITEM::fields(sky::FieldVisitor& v) {
  v.field("MINIPP_NUM", MINIPP_NUM);
  v.field("PP_NUM", PP_NUM);
  v.field("PP_SELECT", PP_SELECT);
  v.field("PPSMG", PPSMG);
  v.field("PP0", PP0);
  v.field("MINIPP0", MINIPP0);
  v.field("PP03", PP03);
  v.field("PP04", PP04);
  v.field("PP05", PP05);
  v.field("PP07", PP07);
  v.field("PP08", PP08);
  v.field("PP10", PP10);
  v.field("PP11", PP11);
  v.field("MINI_PP03", MINI_PP03);
  v.field("MINI_PP04", MINI_PP04);
  v.field("MINI_PP05", MINI_PP05);
  v.field("MINI_PP08", MINI_PP08);
  v.field("MINI_PP09", MINI_PP09);
  v.field("MINI_PP10", MINI_PP10);
  v.field("MINI_PP11", MINI_PP11);
}

void Z_ITEM::start() {
  if (sky::GameObject* o = find("PP_SELECT_MG")) PPSMG = o->get<PP_SELECT_MG>();
  const std::vector<sky::TemplateRef>& models = PP_SELECT ? PP0 : MINIPP0;
  const int32_t n = PP_SELECT ? PP_NUM : MINIPP_NUM;
  // The craft number indexes the model list directly; a number outside it shows no model.
  if (n < 0 || static_cast<size_t>(n) >= models.size() || !models[n]) {
    world().log(std::string("Z_ITEM: no display model for ") + (PP_SELECT ? "PP0[" : "MINIPP0[") +
                std::to_string(n) + "] (list of " + std::to_string(models.size()) + ")");
    return;
  }
  sky::GameObject& self = object();
  world().spawn(*models[n].get(), self.position(), sky::eulerToQuat({90.f, 0.f, 0.f}), &self);
}

void Z_ITEM::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("Player")) return;
  sky::GameObject& self = object();
  if (self.destroyPending()) return;
  if (DataManager* dm = DataManager::instance(world())) {
    if (PP_SELECT)
      dm->nowPlayer.PP_NUMBER = PP_NUM;
    else
      dm->nowPlayer.MINI_PP_NUMBER = MINIPP_NUM;
  }
  if (PP_SELECT_MG* mg = PPSMG.get()) mg->SELLECT_PP();
  // NOTE: the pickup goes once collected. Left in place, the re-spawned craft model would touch
  // it again 0.1 s later and switch the craft over and over while the craft stays on it.
  world().destroy(&self);
}

SKY_REGISTER_COMPONENT(Z_ITEM);
