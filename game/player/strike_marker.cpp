/*
 * Moves a marker in bursts after the craft and offers timed routines that reshape colliders or
 * change a missile's speed. Only jumpCycle is started here; it raises the drifting flag, update
 * moves the marker while the flag is set, and a delayed call lowers it. The other routines are
 * listed by name for callers to start. speedBurst and GuidedMissileHalt both write the missile's
 * speed, so the later write wins.
 */
#include "game/player/strike_marker.h"

#include "engine/core/world.h"
#include "game/enemies/homing_mover.h"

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

void StrikeMarker::fields(sky::FieldVisitor& v) {
  v.field("PP", craft);
  v.field("recol_TIME", jumpInterval);
  v.field("ZG", missile);
  v.field("col", box);
  v.field("col2", pulseBox);
  v.field("s_col", sphere);
  v.field("s_col2", unusedSphere);
  v.field("start_move", drifting);
}

void StrikeMarker::start() {
  if (sky::GameObject* craftObject = find("PLAYER_PLANE")) craft = craftObject;
  startRoutine(&StrikeMarker::jumpCycle);
}

void StrikeMarker::update() {
  if (!drifting) return;
  sky::GameObject& self = object();
  const float dt = deltaTime();
  // Without a craft the marker is not turned but still moves along its current heading.
  if (sky::GameObject* craftObject = craft.get())
    turnToward(self, craftObject->position(), kMarkerTurn * dt);
  self.translate(sky::kForward * (kMarkerSpeed * dt), sky::Space::Self);
}

sky::Routine StrikeMarker::jumpCycle() {
  for (;;) {
    co_await sky::wait(jumpInterval);
    if (sky::GameObject* craftObject = craft.get()) object().setPosition(craftObject->position());
    drifting = true;
    // At speed 3 a drift of 0.8 s covers about 2.4 units. With the default interval of 11 s the
    // marker then rests for some 10.2 s before the next jump.
    invoke("ffale", kMarkerDrift, [this] { drifting = false; });
  }
}

// One pass over the six sizes takes 1.2 s, after which the box drops from its largest size
// straight back to the first.
sky::Routine StrikeMarker::phaseOne() {
  for (;;)
    for (const sky::Vec3& s : kBoxSizes) {
      if (sky::BoxCollider* c = box.get()) c->size = s;
      co_await sky::wait(kGrowStep);
    }
}

sky::Routine StrikeMarker::phaseTwo() {
  for (;;) {
    co_await sky::wait(kPulse);
    // The collider is looked up again after each wait, so one that has gone in the meantime is
    // skipped and the loop goes on.
    if (sky::BoxCollider* c = pulseBox.get()) c->setEnabled(true);
    co_await sky::wait(kPulse);
    if (sky::BoxCollider* c = pulseBox.get()) c->setEnabled(false);
  }
}

sky::Routine StrikeMarker::phaseThree() {
  for (;;)
    for (float r : kRadii) {
      if (sky::SphereCollider* c = sphere.get()) c->radius = r;
      co_await sky::wait(kGrowStep);
    }
}

sky::Routine StrikeMarker::phaseFour() {
  co_await sky::wait(kGrowStep);
}

sky::Routine StrikeMarker::speedBurst() {
  if (GuidedMissile* g = missile.get()) g->enemyMoveSpeed = kBurstSpeed;
  co_await sky::wait(kBurstTime);
  // Restores the missile's own kept speed, not the value from before the burst, so any speed
  // written during the 0.4 s is replaced.
  if (GuidedMissile* g = missile.get()) g->enemyMoveSpeed = g->keptSpeed;
}

void GuidedMissileHalt::fields(sky::FieldVisitor& v) {
  v.field("ZZ_G", missile);
  v.field("GM_0", unusedObject);
}

void GuidedMissileHalt::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("ENEMY_PLANE")) return;
  GuidedMissile* g = missile.get();
  if (g && g->target.get()) g->enemyMoveSpeed = 0;
}

std::span<const sky::NamedRoutine<StrikeMarker>> StrikeMarker::routines() {
  static const sky::NamedRoutine<StrikeMarker> kList[] = {
      {"recol", &StrikeMarker::jumpCycle},  {"Paten1", &StrikeMarker::phaseOne},
      {"Paten2", &StrikeMarker::phaseTwo},  {"Paten3", &StrikeMarker::phaseThree},
      {"Paten4", &StrikeMarker::phaseFour}, {"Speed", &StrikeMarker::speedBurst}};
  return kList;
}
