#include "game/player/zz_pp_item.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/player/zz_guide.h"

namespace {

// d grows by d / 11.5 once per level of each flagged craft (craft 6 is never counted).
float growByLevels(float d, const bool flags[11], int32_t* (PlayerData::*level)(int),
                   sky::World& w) {
  DataManager* dm = DataManager::instance(w);
  if (!dm) return d;
  for (int n = 1; n <= 11; ++n) {
    if (n == 6 || !flags[n - 1]) continue;
    const int32_t* lv = (dm->nowPlayer.*level)(n);
    for (int32_t i = 0; lv && i < *lv; ++i) d = d + d / 11.5f;
  }
  return d;
}

void setTemplateDamage(sky::TemplateRef& t, float d) {
  if (!t) return;
  if (ZZ_GUIDE* g = t->root()->getInChildren<ZZ_GUIDE>(true)) g->damage = d;
}

// Spawns the missile at the launcher, restarts the launch effect and uses up the item.
void launch(sky::Component& launcher, sky::TemplateRef& missile, sky::ObjRef& fx,
            sky::GameObject& item) {
  // An item already used up in this physics step (touched by two volumes) launches once.
  if (!item.activeInHierarchy()) return;
  sky::GameObject& self = launcher.object();
  if (sky::Template* t = missile.get())
    launcher.world().spawn(*t, self.position(), self.rotation());
  if (sky::GameObject* f = fx.get()) {
    f->setActive(false);
    f->setActive(true);
  }
  item.setActive(false);
}

}  // namespace

void ZZ_PP_ITEM::fields(sky::FieldVisitor& v) {
  v.field("ZZ_PP", ZZ_PP);
  v.field("ZZ_PP_1", ZZ_PP_1);
  v.field("FX", FX);
  v.field("PP_01", PP_01);
  v.field("PP_02", PP_02);
  v.field("PP_03", PP_03);
  v.field("PP_04", PP_04);
  v.field("PP_05", PP_05);
  v.field("PP_06", PP_06);
  v.field("PP_07", PP_07);
  v.field("PP_08", PP_08);
  v.field("PP_09", PP_09);
  v.field("PP_10", PP_10);
  v.field("PP_11", PP_11);
  v.field("PP_BOOM", PP_BOOM);
  v.field("ZZ_PP_MINI", ZZ_PP_MINI);
  v.field("missle_DAMAGE", missle_DAMAGE);
}

void ZZ_PP_ITEM::start() {
  const bool flags[11] = {PP_01, PP_02, PP_03, PP_04, PP_05, PP_06,
                          PP_07, PP_08, PP_09, PP_10, PP_11};
  missle_DAMAGE = growByLevels(kBaseDamage, flags, &PlayerData::craftLevel, world());
  setTemplateDamage(ZZ_PP, missle_DAMAGE);
  setTemplateDamage(ZZ_PP_1, missle_DAMAGE);
}

void ZZ_PP_ITEM::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("ITEM"))
    launch(*this, ZZ_PP, FX, other);
  else if (other.compareTag("ITEM_1"))
    launch(*this, ZZ_PP_1, FX, other);
}

void ZZ_PP_MINI_ITEM::fields(sky::FieldVisitor& v) {
  v.field("ZZ_PP_2", ZZ_PP_2);
  v.field("FX", FX);
  v.field("MINI_PP_01", MINI_PP_01);
  v.field("MINI_PP_02", MINI_PP_02);
  v.field("MINI_PP_03", MINI_PP_03);
  v.field("MINI_PP_04", MINI_PP_04);
  v.field("MINI_PP_05", MINI_PP_05);
  v.field("MINI_PP_06", MINI_PP_06);
  v.field("MINI_PP_07", MINI_PP_07);
  v.field("MINI_PP_08", MINI_PP_08);
  v.field("MINI_PP_09", MINI_PP_09);
  v.field("MINI_PP_10", MINI_PP_10);
  v.field("MINI_PP_11", MINI_PP_11);
  v.field("missle_DAMAGE", missle_DAMAGE);
}

void ZZ_PP_MINI_ITEM::start() {
  const bool flags[11] = {MINI_PP_01, MINI_PP_02, MINI_PP_03, MINI_PP_04, MINI_PP_05, MINI_PP_06,
                          MINI_PP_07, MINI_PP_08, MINI_PP_09, MINI_PP_10, MINI_PP_11};
  missle_DAMAGE = growByLevels(kBaseDamage, flags, &PlayerData::miniCraftLevel, world());
  setTemplateDamage(ZZ_PP_2, missle_DAMAGE);
}

void ZZ_PP_MINI_ITEM::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("ITEM_2")) launch(*this, ZZ_PP_2, FX, other);
}

SKY_REGISTER_COMPONENT(ZZ_PP_ITEM);
SKY_REGISTER_COMPONENT(ZZ_PP_MINI_ITEM);
