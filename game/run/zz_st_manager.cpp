/*
 * Drives a kill-count stage through state shared with EP_LV_MANAGER, which holds the kill count
 * that this class resets in awake and afterwards only reads. start must come after awake, since it
 * shows that count and launches the first Paten1 pass. From then on update handles the clock frame
 * by frame, and Paten1 decides between CLREAR and timeOver at half-second steps. Both endings act
 * on other objects: CLREAR switches on the reward and the clear panel, timeOver starts the craft's
 * death routine and reveals a label.
 */
#include "game/run/zz_st_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/portable.h"
#include "engine/core/world.h"
#include "engine/display/format.h"
#include "game/core/ep_lv_manager.h"

SKY_REGISTER_COMPONENT(ZZ_ST_MANAGER);

namespace {

/// A float as plain decimal text: "3", "2.5", "-1".
std::string plainNumber(float value) {
  // The 32 characters hold the shortest form of any float; should the conversion still report an
  // error, the caller gets "0" instead of a partly filled buffer.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

void ZZ_ST_MANAGER::fields(sky::FieldVisitor& v) {
  v.field("minY", minY);
  v.field("maxY", maxY);
  v.field("minX", minX);
  v.field("maxX", maxX);
  v.field("LIMIT_TIME", LIMIT_TIME);
  v.field("SHADOW_D", SHADOW_D);
  v.field("SHADOW_U", SHADOW_U);
  v.field("SHADOW_L", SHADOW_L);
  v.field("SHADOW_R", SHADOW_R);
  v.field("MONSTER_FULL_NUM", MONSTER_FULL_NUM);
  v.field("MONSTER_NUM", MONSTER_NUM);
  v.field("ProgressIndicator_TOP_1", ProgressIndicator_TOP_1);
  v.field("LoadingBar_TOP_1", LoadingBar_TOP_1);
  v.field("CANV_TOP_1", CANV_TOP_1);
  v.field("MISSION_CL", MISSION_CL);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("PP", PP);
  v.field("TIME_SCORE_TXT", TIME_SCORE_TXT);
  sky::numberedFields(v, "BOSS_", bosses);
  v.field("null_boss", null_boss);
}

void ZZ_ST_MANAGER::awake() {
  // Returning early leaves both counters and bounds untouched when no manager is registered, so
  // the manager must be created before this object.
  EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(world());
  if (!lv) return;
  lv->EP_SCORE = 0;
  lv->ZZEP_SCORE = 0;
  lv->MONSTER_NUM = 0;
  lv->minY = minY;
  lv->maxY = maxY;
  lv->minX = minX;
  lv->maxX = maxX;
}

void ZZ_ST_MANAGER::start() {
  // Edge markers of the bounds, in world positions.
  if (sky::GameObject* d = SHADOW_D.get())
    if (sky::GameObject* u = SHADOW_U.get())
      d->setPosition({d->position().x, u->position().y, minY});
  // Only the depth changes here. Depth is the third coordinate although the bound is called maxY;
  // minX and maxX below go into the first.
  if (sky::GameObject* u = SHADOW_U.get()) {
    sky::Vec3 p = u->position();
    u->setPosition({p.x, p.y, maxY});
  }
  if (sky::GameObject* l = SHADOW_L.get()) {
    sky::Vec3 p = l->position();
    l->setPosition({minX, p.y, p.z});
  }
  if (sky::GameObject* r = SHADOW_R.get()) {
    sky::Vec3 p = r->position();
    r->setPosition({maxX, p.y, p.z});
  }

  // Displays and the craft.
  if (sky::GameObject* o = find("ProgressIndicator_TOP_1"))
    ProgressIndicator_TOP_1 = o->get<sky::UIText>();
  if (sky::GameObject* o = find("LoadingBar_TOP_1")) LoadingBar_TOP_1 = o->get<sky::UIImage>();
  // The craft is looked up by its spawned name, so it is found only if it was spawned before
  // start; timeOver searches again and does not depend on this result.
  if (sky::GameObject* o = find("PLAYER_PLANE_0(Clone)")) PP = o->get<PP_ENERGY>();
  if (sky::GameObject* o = find("TIME_SCORE_TXT")) TIME_SCORE_TXT = o->get<sky::TextDisplay>();

  // Kills so far.
  if (EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(world())) {
    // The count is a float, and the cast to an integer keeps to_string from printing decimals such
    // as "3.000000".
    if (sky::UIText* t = ProgressIndicator_TOP_1.get())
      t->text = std::to_string(static_cast<int64_t>(lv->MONSTER_NUM));
    if (sky::UIImage* bar = LoadingBar_TOP_1.get())
      bar->fillAmount =
          MONSTER_FULL_NUM > 0 ? std::clamp(lv->MONSTER_NUM / MONSTER_FULL_NUM, 0.f, 1.f) : 1.f;
  }

  // Empty boss slots count as inactive through null_boss.
  for (sky::ObjRef& slot : bosses)
    if (!slot) slot = null_boss;

  // The boss slots are filled before the first pass, which reads them through anyBossActive.
  startRoutine("Paten1", Paten1());
}

void ZZ_ST_MANAGER::update() {
  // The clock is only lowered and shown here; Paten1 reacts to its end, so expiry takes effect at
  // the next check and not in the same frame.
  LIMIT_TIME -= deltaTime();
  if (sky::TextDisplay* t = TIME_SCORE_TXT.get()) t->text = sky::formatN0(LIMIT_TIME);
}

bool ZZ_ST_MANAGER::anyBossActive() const {
  // One active boss is enough to answer, and null slots are skipped, so the result is also right
  // when null_boss itself is not set.
  for (const sky::ObjRef& slot : bosses)
    if (sky::GameObject* boss = slot.get(); boss && boss->activeInHierarchy()) return true;
  return false;
}

void ZZ_ST_MANAGER::showKills() {
  EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(world());
  if (!lv) return;
  if (sky::UIText* t = ProgressIndicator_TOP_1.get()) {
    // With a whole target of 12 and 9 kills this gives "3". With 12.5 and 12 kills the untruncated
    // difference is 0.5, so the text is "0" and not blank.
    float remaining = std::trunc(MONSTER_FULL_NUM) - lv->MONSTER_NUM;
    t->text = MONSTER_FULL_NUM - lv->MONSTER_NUM <= 0 ? std::string() : plainNumber(remaining);
  }
  // NOTE: a kill target of 0 (or less) counts as met: the bar is full instead of undefined.
  if (sky::UIImage* bar = LoadingBar_TOP_1.get())
    bar->fillAmount =
        MONSTER_FULL_NUM > 0 ? std::clamp(lv->MONSTER_NUM / MONSTER_FULL_NUM, 0.f, 1.f) : 1.f;
}

sky::Routine ZZ_ST_MANAGER::Paten1() {
  showKills();
  co_await sky::wait(0.5f);
  // The manager is fetched after the wait and not kept across it, so the check never uses a
  // pointer from before the suspension.
  EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(world());
  // A target of 0 is met at once, so such a stage is decided by its bosses alone.
  if (lv && lv->MONSTER_NUM >= MONSTER_FULL_NUM && !anyBossActive())
    startRoutine("CLREAR", CLREAR());
  if (LIMIT_TIME <= 0) timeOver();
  // The routine starts its own successor instead of looping, and the chain stops when the limit
  // has gone below zero.
  if (LIMIT_TIME >= 0) startRoutine("Paten1", Paten1());
}

sky::Routine ZZ_ST_MANAGER::CLREAR() {
  if (sky::GameObject* coins = BOSS_COIN.get()) {
    // Leaving the parent lets the coins appear even if that parent is inactive.
    coins->detach();
    coins->setActive(true);
  }
  // The two seconds leave the released coins on the field before the clear panel is activated.
  co_await sky::wait(2.f);
  if (sky::GameObject* clear = MISSION_CL.get()) clear->setActive(true);
}

void ZZ_ST_MANAGER::timeOver() {
  // The craft may already be gone (destroyed by its own death): then no death starts.
  if (sky::GameObject* craft = find("PLAYER_PLANE_0(Clone)")) {
    // The reference is refreshed from the craft just found, and a craft without the component
    // skips the death while the label still shows.
    PP = craft->get<PP_ENERGY>();
    if (PP_ENERGY* energy = PP.get()) energy->startByName("PP_DEAD");
  }
  // The time-over label shows: every display component it carries is switched on.
  if (sky::GameObject* label = find("TIME_OVER")) {
    for (sky::Component* c : label->components())
      if (dynamic_cast<sky::MeshRenderer*>(c) || dynamic_cast<sky::TextDisplay*>(c) ||
          dynamic_cast<sky::UIImage*>(c))
        c->setEnabled(true);
  }
}
