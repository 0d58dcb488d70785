/*
 * Runs a marker that chases the craft in bursts, and a contact handler that stops a guided
 * missile. start() launches only recol, which raises start_move for update() to act on; the volume
 * and speed routines wait for a startNamed call. Speed and Z_PP_STOP both work by writing
 * enemyMoveSpeed of a ZZ_GUIDE. References are checked at each use, so an empty one skips its step
 * while the timing goes on.
 */
#include "game/enemies/z_colsize.h"

#include "engine/core/world.h"
#include "game/presentation/lookat3.h"

SKY_REGISTER_COMPONENT(Z_COLSIZE);
SKY_REGISTER_COMPONENT(Z_PP_STOP);

namespace {
/// Step of the growing volumes, seconds.
constexpr float kGrowStep = 0.2f;
/// Sizes of Paten1's box and Paten3's sphere, the last one held as long as the others.
constexpr sky::Vec3 kBoxSizes[] = {{1, 4, 1}, {3, 4, 3},   {6, 4, 6},
                                   {9, 4, 9}, {15, 4, 15}, {22, 4, 44}};
constexpr float kRadii[] = {1, 2, 4, 6, 9, 13};
/// Pulse of Paten2, seconds off and on.
constexpr float kPulse = 0.1f;
/// Speed burst of the missile.
constexpr float kBurstSpeed = 15.f, kBurstTime = 0.4f;
}  // namespace

void Z_COLSIZE::fields(sky::FieldVisitor& v) {
  v.field("PP", PP);
  v.field("recol_TIME", recol_TIME);
  v.field("ZG", ZG);
  v.field("col", col);
  v.field("col2", col2);
  v.field("s_col", s_col);
  v.field("s_col2", s_col2);
  v.field("start_move", start_move);
}

void Z_COLSIZE::start() {
  if (sky::GameObject* craft = find("PLAYER_PLANE")) PP = craft;
  startNamed("recol");
}

void Z_COLSIZE::update() {
  if (!start_move) return;
  sky::GameObject& self = object();
  const float dt = deltaTime();
  if (sky::GameObject* craft = PP.get()) turnToward(self, craft->position(), kMarkerTurn * dt);
  self.translate(sky::kForward * (kMarkerSpeed * dt), sky::Space::Self);
}

// An unknown name starts nothing and returns false, which lets the caller tell it from a started
// routine.
bool Z_COLSIZE::startNamed(std::string_view name) {
  if (name == "recol")
    startRoutine(name, recol());
  else if (name == "Paten1")
    startRoutine(name, Paten1());
  else if (name == "Paten2")
    startRoutine(name, Paten2());
  else if (name == "Paten3")
    startRoutine(name, Paten3());
  else if (name == "Paten4")
    startRoutine(name, Paten4());
  else if (name == "Speed")
    startRoutine(name, Speed());
  else
    return false;
  return true;
}

sky::Routine Z_COLSIZE::recol() {
  for (;;) {
    co_await sky::wait(recol_TIME);
    if (sky::GameObject* craft = PP.get()) object().setPosition(craft->position());
    start_move = true;
    // The timer runs beside the next wait, so recol_TIME counts from jump to jump: with 11 s, the
    // marker jumps at 11 s, drifts until 11.8 s and jumps again at 22 s. One drift covers 3 * 0.8
    // = 2.4 units. Without a craft it skips the jump but still drifts straight ahead.
    invoke("ffale", kMarkerDrift, [this] { start_move = false; });
  }
}

sky::Routine Z_COLSIZE::Paten1() {
  for (;;)
    for (const sky::Vec3& s : kBoxSizes) {
      // Six sizes of 0.2 s make a 1.2 s cycle: the long box comes at 1.0 s and the smallest
      // returns at 1.2 s.
      if (sky::BoxCollider* c = col.get()) c->size = s;
      co_await sky::wait(kGrowStep);
    }
}

sky::Routine Z_COLSIZE::Paten2() {
  for (;;) {
    // Waiting first leaves col2 in its loaded state for 0.1 s before the first pulse.
    co_await sky::wait(kPulse);
    if (sky::BoxCollider* c = col2.get()) c->setEnabled(true);
    co_await sky::wait(kPulse);
    if (sky::BoxCollider* c = col2.get()) c->setEnabled(false);
  }
}

sky::Routine Z_COLSIZE::Paten3() {
  for (;;)
    for (float r : kRadii) {
      if (sky::SphereCollider* c = s_col.get()) c->radius = r;
      co_await sky::wait(kGrowStep);
    }
}

sky::Routine Z_COLSIZE::Paten4() {
  co_await sky::wait(kGrowStep);
}

sky::Routine Z_COLSIZE::Speed() {
  if (ZZ_GUIDE* g = ZG.get()) g->enemyMoveSpeed = kBurstSpeed;
  co_await sky::wait(kBurstTime);
  // Restoring the kept speed, not the one found at the start, means overlapping bursts cannot
  // leave 15 behind. It also replaces a zero that Z_PP_STOP wrote to the same missile during the
  // burst.
  if (ZZ_GUIDE* g = ZG.get()) g->enemyMoveSpeed = g->enemyMoveSpeed_SAVE;
}

void Z_PP_STOP::fields(sky::FieldVisitor& v) {
  v.field("ZZ_G", ZZ_G);
  v.field("GM_0", GM_0);
}

void Z_PP_STOP::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("ENEMY_PLANE")) return;
  ZZ_GUIDE* g = ZZ_G.get();
  // A missile without a target flies on through the contact. Nothing in this handler gives the
  // speed back.
  if (g && g->target.get()) g->enemyMoveSpeed = 0;
}
