/*
 * Recolours enemies as they are hit. RedderWhenHurt takes the energy found at activation as full,
 * and phaseOne and then phaseTwo poll it every 2 s to redden the flash colour stored in
 * EnemyEnergy. ArmourFlash works apart from that energy: start() caches one renderer for each of
 * five plates, contact with a "PP_MISSLE" object lights them, and a call 0.1 s later sets them to
 * black.
 */
#include "game/enemies/hit_colours.h"

#include "engine/core/world.h"

namespace {
/// Energy fractions and flash colours (0–255 units) of the two steps.
constexpr float kFirstMark = 0.6f, kSecondMark = 0.3f;
constexpr sky::Vec3 kFirstRed{188, 30, 0}, kSecondRed{233, 11, 0};

void setFlash(EnemyEnergy& e, sky::Vec3 c) {
  e.flashRed = c.x;
  e.flashGreen = c.y;
  e.flashBlue = c.z;
}
}  // namespace

void RedderWhenHurt::fields(sky::FieldVisitor& v) {
  v.field("EPE", energy);
  v.field("EPE_MEMORY", rememberedEnergy);
}

// Energy is read again on each activation, so the marks follow whatever the enemy holds at that
// moment. Stopping phaseTwo as well keeps a leftover second step from running beside the new first
// one.
void RedderWhenHurt::restart() {
  if (EnemyEnergy* e = energy.get()) rememberedEnergy = e->energy;
  stopRoutine(&RedderWhenHurt::phaseOne);
  stopRoutine(&RedderWhenHurt::phaseTwo);
  startRoutine(&RedderWhenHurt::phaseOne);
}

void RedderWhenHurt::onEnable() {
  // The first activation is handled by start(), after the energy has been scaled.
  if (started_) restart();
}

void RedderWhenHurt::start() {
  started_ = true;
  restart();
}

// The first check runs without a wait, and the routine ends itself once the mark is passed, so the
// first red is set once per activation. While the energy object is missing it goes on polling.
sky::Routine RedderWhenHurt::phaseOne() {
  for (;;) {
    EnemyEnergy* e = energy.get();
    if (e && e->energy < rememberedEnergy * kFirstMark) {
      setFlash(*e, kFirstRed);
      startRoutine(&RedderWhenHurt::phaseTwo);
      co_return;
    }
    co_await sky::wait(kRedCheckPeriod);
  }
}

sky::Routine RedderWhenHurt::phaseTwo() {
  for (;;) {
    co_await sky::wait(kRedCheckPeriod);
    EnemyEnergy* e = energy.get();
    // Full energy of 1000 puts this mark at 300. A single hit from 1000 to 200 gives the first red
    // at the next check of phaseOne and this one 2 s after that.
    if (e && e->energy < rememberedEnergy * kSecondMark) {
      setFlash(*e, kSecondRed);
      co_return;
    }
  }
}

void ArmourFlash::fields(sky::FieldVisitor& v) {
  v.field("monster", monster);
  v.field("monster_1", bodyPart1);
  v.field("monster_2", bodyPart2);
  v.field("monster_3", bodyPart3);
  v.field("monster_4", bodyPart4);
  v.field("monster_5", bodyPart5);
  v.field("monster_6", bodyPart6);
  v.field("monster_7", bodyPart7);
  v.field("VIBRATION_ON", shaking);
  v.field("EP_BODY_EMI", flashMesh);
  v.field("EP_BODY_EMI_1", flashMesh1);
  v.field("EP_BODY_EMI_2", flashMesh2);
  v.field("EP_BODY_EMI_3", flashMesh3);
  v.field("EP_BODY_EMI_4", flashMesh4);
}

void ArmourFlash::start() {
  auto first = [](const sky::ObjRef& o, sky::Ref<sky::MeshRenderer>& out) {
    // Only the first renderer under a plate is kept, so further meshes below the same plate do not
    // flash.
    if (sky::GameObject* g = o.get()) out = g->getInChildren<sky::MeshRenderer>(true);
  };
  first(monster, flashMesh);
  first(bodyPart1, flashMesh1);
  first(bodyPart2, flashMesh2);
  first(bodyPart3, flashMesh3);
  first(bodyPart4, flashMesh4);
}

void ArmourFlash::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("PP_MISSLE")) return;
  flashWhite();
  invoke("Hit_Return", kArmourFlash, [this] { endFlash(); });
}

namespace {
void glow(const sky::ObjRef& o, sky::Ref<sky::MeshRenderer>& r, sky::Color c) {
  if (!o.get()) return;
  if (sky::MeshRenderer* m = r.get()) m->emission = c;
}
}  // namespace

void ArmourFlash::flashWhite() {
  // Colour channels run from 0 to 1 here, hence the division by 255; the monster part glows with
  // less red than the four body parts.
  const sky::Color core{111.f / 255.f, 44.f / 255.f, 0, 1}, plate{1, 44.f / 255.f, 0, 1};
  glow(monster, flashMesh, core);
  glow(bodyPart1, flashMesh1, plate);
  glow(bodyPart2, flashMesh2, plate);
  glow(bodyPart3, flashMesh3, plate);
  glow(bodyPart4, flashMesh4, plate);
}

void ArmourFlash::endFlash() {
  const sky::Color off{0, 0, 0, 1};
  glow(monster, flashMesh, off);
  glow(bodyPart1, flashMesh1, off);
  glow(bodyPart2, flashMesh2, off);
  glow(bodyPart3, flashMesh3, off);
  glow(bodyPart4, flashMesh4, off);
}

// These names must match the ones the routines are known by outside the class, which differ from
// the method names.
std::span<const sky::NamedRoutine<RedderWhenHurt>> RedderWhenHurt::routines() {
  static const sky::NamedRoutine<RedderWhenHurt> kList[] = {{"Paten1", &RedderWhenHurt::phaseOne},
                                                            {"Paten2", &RedderWhenHurt::phaseTwo}};
  return kList;
}
