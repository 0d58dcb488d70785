/*
 * Scales a damage value by the craft levels in the live profile and by the stage level, according
 * to which flags are set. raise works through main craft, PP_BOOM and wingmen in turn, each step
 * building on the previous result. Without a DataManager the craft steps are skipped, and without
 * an EP_LV_MANAGER the PP_BOOM step is.
 */
#include "game/enemies/craft_level_flags.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/core/ep_lv_manager.h"

// PP_06 and MINI_PP_06 are listed too, although raise does not use them.
void CraftLevelFlags::listFlags(sky::FieldVisitor& v) {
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
}

namespace {
// Growth compounds, each level adding 1/11.5 of the damage reached so far: 100 at level 2 goes to
// about 108.70, then 118.15. Level 0 changes nothing.
float grow(float damage, bool flag, int32_t levels) {
  if (!flag) return damage;
  for (int32_t i = 0; i < levels; ++i) damage += damage / 11.5f;
  return damage;
}
}  // namespace

float CraftLevelFlags::raise(sky::World& world, float damage) const {
  if (DataManager* dm = DataManager::instance(world)) {
    const PlayerData& p = dm->nowPlayer;
    // Craft 6 keeps no level in the profile: PP_06 and MINI_PP_06 are skipped.
    damage = grow(damage, PP_01, p.PP01_LV);
    damage = grow(damage, PP_02, p.PP02_LV);
    damage = grow(damage, PP_03, p.PP03_LV);
    damage = grow(damage, PP_04, p.PP04_LV);
    damage = grow(damage, PP_05, p.PP05_LV);
    damage = grow(damage, PP_07, p.PP07_LV);
    damage = grow(damage, PP_08, p.PP08_LV);
    damage = grow(damage, PP_09, p.PP09_LV);
    damage = grow(damage, PP_10, p.PP10_LV);
    damage = grow(damage, PP_11, p.PP11_LV);
  }
  // Adds a tenth of the damage per stage level, without compounding: 100 at level 52 becomes 100 +
  // 10 * 52 = 620.
  if (PP_BOOM)
    if (EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(world))
      damage += damage / 10.f * lv->EP_ENERMY_PLUS;
  // Wingman growth multiplies what the steps above produced, so flags for both craft kinds stack.
  if (DataManager* dm = DataManager::instance(world)) {
    const PlayerData& p = dm->nowPlayer;
    damage = grow(damage, MINI_PP_01, p.MINI_PP01_LV);
    damage = grow(damage, MINI_PP_02, p.MINI_PP02_LV);
    damage = grow(damage, MINI_PP_03, p.MINI_PP03_LV);
    damage = grow(damage, MINI_PP_04, p.MINI_PP04_LV);
    damage = grow(damage, MINI_PP_05, p.MINI_PP05_LV);
    damage = grow(damage, MINI_PP_07, p.MINI_PP07_LV);
    damage = grow(damage, MINI_PP_08, p.MINI_PP08_LV);
    damage = grow(damage, MINI_PP_09, p.MINI_PP09_LV);
    damage = grow(damage, MINI_PP_10, p.MINI_PP10_LV);
    damage = grow(damage, MINI_PP_11, p.MINI_PP11_LV);
  }
  return damage;
}
