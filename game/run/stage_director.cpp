/*
 * Runs a kill-count stage from its bounds to its end. Kills are not counted here: awake zeroes the
 * counters in the shared StageContext and stores the bounds there, and the later methods only read
 * its kill count. After start has resolved the displays and filled the boss slots, two paths run
 * side by side: update lowers timeLeft every frame, while phaseOne polls kills, bosses and time in
 * passes half a second apart. A pass can start clearSequence or call timeOver, and it starts the
 * next pass itself.
 */
#include "game/run/stage_director.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/portable.h"
#include "engine/core/world.h"
#include "engine/display/format.h"
#include "game/core/stage_context.h"

namespace {

/// A float as plain decimal text: "3", "2.5", "-1".
std::string plainNumber(float value) {
  // to_chars writes no terminating zero, so the string is built from the range up to end. It picks
  // the shortest text that reads back as the same float, which is why 3.0 gives "3" without a
  // decimal point.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

void StageDirector::fields(sky::FieldVisitor& v) {
  v.field("minY", minY);
  v.field("maxY", maxY);
  v.field("minX", minX);
  v.field("maxX", maxX);
  v.field("LIMIT_TIME", timeLeft);
  v.field("SHADOW_D", nearEdge);
  v.field("SHADOW_U", farEdge);
  v.field("SHADOW_L", leftEdge);
  v.field("SHADOW_R", rightEdge);
  v.field("MONSTER_FULL_NUM", killTarget);
  v.field("MONSTER_NUM", kills);
  v.field("ProgressIndicator_TOP_1", killText);
  v.field("LoadingBar_TOP_1", killBar);
  v.field("CANV_TOP_1", unusedTopPanel);
  v.field("MISSION_CL", stageClear);
  v.field("BOSS_COIN", coinReward);
  v.field("PP", craftEnergy);
  v.field("TIME_SCORE_TXT", timeText);
  sky::numberedFields(v, "BOSS_", bosses);
  v.field("null_boss", emptyBoss);
}

void StageDirector::awake() {
  // The context has to exist before this runs; without one the bounds are not published and no
  // counter is reset.
  StageContext* lv = StageContext::instance(world());
  if (!lv) return;
  lv->placedEnemies = 0;
  lv->specialDrops = 0;
  lv->kills = 0;
  lv->minY = minY;
  lv->maxY = maxY;
  lv->minX = minX;
  lv->maxX = maxX;
}

void StageDirector::start() {
  // Edge markers of the bounds, in world positions.
  if (sky::GameObject* d = nearEdge.get())
    if (sky::GameObject* u = farEdge.get())
      d->setPosition({d->position().x, u->position().y, minY});
  // The near marker above borrowed this marker's height, so it moves only when both exist; the
  // other markers keep their own height and change a single coordinate.
  if (sky::GameObject* u = farEdge.get()) {
    sky::Vec3 p = u->position();
    u->setPosition({p.x, p.y, maxY});
  }
  if (sky::GameObject* l = leftEdge.get()) {
    sky::Vec3 p = l->position();
    l->setPosition({minX, p.y, p.z});
  }
  if (sky::GameObject* r = rightEdge.get()) {
    sky::Vec3 p = r->position();
    r->setPosition({maxX, p.y, p.z});
  }

  // Displays and the craft.
  if (sky::GameObject* o = find("ProgressIndicator_TOP_1")) killText = o->get<sky::UIText>();
  // A lookup that finds no object leaves the present reference alone, so a display assigned
  // through fields still works under another object name.
  if (sky::GameObject* o = find("LoadingBar_TOP_1")) killBar = o->get<sky::UIImage>();
  if (sky::GameObject* o = find("PLAYER_PLANE_0(Clone)")) craftEnergy = o->get<CraftEnergy>();
  if (sky::GameObject* o = find("TIME_SCORE_TXT")) timeText = o->get<sky::TextDisplay>();

  // Kills so far.
  if (StageContext* lv = StageContext::instance(world())) {
    // This writes the kills made, with any fraction dropped; showKills later replaces it with the
    // kills still missing.
    if (sky::UIText* t = killText.get()) t->text = std::to_string(static_cast<int64_t>(lv->kills));
    if (sky::UIImage* bar = killBar.get())
      bar->fillAmount = killTarget > 0 ? std::clamp(lv->kills / killTarget, 0.f, 1.f) : 1.f;
  }

  // Empty boss slots count as inactive through null_boss.
  for (sky::ObjRef& slot : bosses)
    if (!slot) slot = emptyBoss;

  startRoutine(&StageDirector::phaseOne);
}

void StageDirector::update() {
  timeLeft -= deltaTime();
  if (sky::TextDisplay* t = timeText.get()) t->text = sky::formatN0(timeLeft);
}

bool StageDirector::anyBossActive() const {
  // The test covers the whole parent chain, so a boss under an inactive parent does not hold up
  // the clear, and neither does a slot whose object is gone.
  for (const sky::ObjRef& slot : bosses)
    if (sky::GameObject* boss = slot.get(); boss && boss->activeInHierarchy()) return true;
  return false;
}

void StageDirector::showKills() {
  StageContext* lv = StageContext::instance(world());
  if (!lv) return;
  if (sky::UIText* t = killText.get()) {
    // Only the shown number uses the truncated target; the test for blank text uses the full one.
    // With a target of 20 and 5 kills the text is "15" and the bar stands at 0.25; at 20 kills the
    // text is empty.
    float remaining = std::trunc(killTarget) - lv->kills;
    t->text = killTarget - lv->kills <= 0 ? std::string() : plainNumber(remaining);
  }
  // NOTE: a kill target of 0 (or less) counts as met: the bar is full instead of undefined.
  if (sky::UIImage* bar = killBar.get())
    bar->fillAmount = killTarget > 0 ? std::clamp(lv->kills / killTarget, 0.f, 1.f) : 1.f;
}

sky::Routine StageDirector::phaseOne() {
  showKills();
  co_await sky::wait(0.5f);
  StageContext* lv = StageContext::instance(world());
  // Kills are read after the wait, so those made during it count. Reaching the target while a boss
  // is still active starts nothing; a later pass tests again.
  if (lv && lv->kills >= killTarget && !anyBossActive())
    startRoutine(&StageDirector::clearSequence);
  if (timeLeft <= 0) timeOver();
  // Each pass is a fresh routine. Once timeLeft is below zero none follows, which ends the polling
  // after timeOver.
  if (timeLeft >= 0) startRoutine(&StageDirector::phaseOne);
}

sky::Routine StageDirector::clearSequence() {
  if (sky::GameObject* coins = coinReward.get()) {
    // Detaching comes first because an object under an inactive parent stays inactive in the
    // hierarchy even when switched on itself.
    coins->detach();
    coins->setActive(true);
  }
  co_await sky::wait(2.f);
  if (sky::GameObject* clear = stageClear.get()) clear->setActive(true);
}

void StageDirector::timeOver() {
  // The craft may already be gone (destroyed by its own death): then no death starts.
  if (sky::GameObject* craft = find("PLAYER_PLANE_0(Clone)")) {
    craftEnergy = craft->get<CraftEnergy>();
    if (CraftEnergy* energy = craftEnergy.get()) energy->startByName("PP_DEAD");
  }
  // The time-over label shows: every display component it carries is switched on.
  if (sky::GameObject* label = find("TIME_OVER")) {
    for (sky::Component* c : label->components())
      if (dynamic_cast<sky::MeshRenderer*>(c) || dynamic_cast<sky::TextDisplay*>(c) ||
          dynamic_cast<sky::UIImage*>(c))
        c->setEnabled(true);
  }
}

std::span<const sky::NamedRoutine<StageDirector>> StageDirector::routines() {
  // The table is static, so the returned span stays valid after the call.
  static const sky::NamedRoutine<StageDirector> kList[] = {
      {"Paten1", &StageDirector::phaseOne}, {"CLREAR", &StageDirector::clearSequence}};
  return kList;
}
