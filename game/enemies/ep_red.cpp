/*
 * Two components that change an enemy's hit colours. EP_RED stores EPE's energy as full in
 * EPE_MEMORY at each activation, then polls it and rewrites EPE's R, G and B at two marks; Paten1
 * starts Paten2 as it ends, so the second red cannot come before the first. EP_assistant finds a
 * renderer under each of five plates in start(), lights them when a "PP_MISSLE" object makes
 * contact, and a delayed call sets them back to black.
 */
#include "game/enemies/ep_red.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(EP_RED);
SKY_REGISTER_COMPONENT(EP_assistant);

namespace {
/// Energy fractions and flash colours (0–255 units) of the two steps.
constexpr float kFirstMark = 0.6f, kSecondMark = 0.3f;
constexpr sky::Vec3 kFirstRed{188, 30, 0}, kSecondRed{233, 11, 0};

void setFlash(EP_ENERGY& e, sky::Vec3 c) {
  e.R = c.x;
  e.G = c.y;
  e.B = c.z;
}
}  // namespace

void EP_RED::fields(sky::FieldVisitor& v) {
  v.field("EPE", EPE);
  v.field("EPE_MEMORY", EPE_MEMORY);
}

// Both routines are stopped because either may be left from an earlier activation, and an old
// Paten2 would run beside the new Paten1. If EPE is gone, EPE_MEMORY keeps its last value.
void EP_RED::restart() {
  if (EP_ENERGY* e = EPE.get()) EPE_MEMORY = e->EP_ENEGY;
  stopRoutine("Paten1");
  stopRoutine("Paten2");
  startRoutine("Paten1", Paten1());
}

void EP_RED::onEnable() {
  // The first activation is handled by start(), after the energy has been scaled.
  if (started_) restart();
}

void EP_RED::start() {
  started_ = true;
  restart();
}

sky::Routine EP_RED::Paten1() {
  for (;;) {
    EP_ENERGY* e = EPE.get();
    // With EPE_MEMORY at 500 the first mark is 300, so an energy of 310 changes nothing and 290
    // sets the first red.
    if (e && e->EP_ENEGY < EPE_MEMORY * kFirstMark) {
      setFlash(*e, kFirstRed);
      startRoutine("Paten2", Paten2());
      co_return;
    }
    co_await sky::wait(kRedCheckPeriod);
  }
}

sky::Routine EP_RED::Paten2() {
  for (;;) {
    // Waiting before the first check keeps the first red for at least one period, even when the
    // energy has dropped past both marks at once.
    co_await sky::wait(kRedCheckPeriod);
    EP_ENERGY* e = EPE.get();
    if (e && e->EP_ENEGY < EPE_MEMORY * kSecondMark) {
      setFlash(*e, kSecondRed);
      co_return;
    }
  }
}

void EP_assistant::fields(sky::FieldVisitor& v) {
  v.field("monster", monster);
  v.field("monster_1", monster_1);
  v.field("monster_2", monster_2);
  v.field("monster_3", monster_3);
  v.field("monster_4", monster_4);
  v.field("monster_5", monster_5);
  v.field("monster_6", monster_6);
  v.field("monster_7", monster_7);
  v.field("VIBRATION_ON", VIBRATION_ON);
  v.field("EP_BODY_EMI", EP_BODY_EMI);
  v.field("EP_BODY_EMI_1", EP_BODY_EMI_1);
  v.field("EP_BODY_EMI_2", EP_BODY_EMI_2);
  v.field("EP_BODY_EMI_3", EP_BODY_EMI_3);
  v.field("EP_BODY_EMI_4", EP_BODY_EMI_4);
}

void EP_assistant::start() {
  auto first = [](const sky::ObjRef& o, sky::Ref<sky::MeshRenderer>& out) {
    if (sky::GameObject* g = o.get()) out = g->getInChildren<sky::MeshRenderer>(true);
  };
  first(monster, EP_BODY_EMI);
  first(monster_1, EP_BODY_EMI_1);
  first(monster_2, EP_BODY_EMI_2);
  first(monster_3, EP_BODY_EMI_3);
  first(monster_4, EP_BODY_EMI_4);
}

void EP_assistant::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("PP_MISSLE")) return;
  Hit_White();
  invoke("Hit_Return", kArmourFlash, [this] { Hit_Return(); });
}

namespace {
void glow(const sky::ObjRef& o, sky::Ref<sky::MeshRenderer>& r, sky::Color c) {
  // A plate that is unassigned, gone or without a renderer is skipped, so fewer than five plates
  // may be set.
  if (!o.get()) return;
  if (sky::MeshRenderer* m = r.get()) m->emission = c;
}
}  // namespace

void EP_assistant::Hit_White() {
  const sky::Color core{111.f / 255.f, 44.f / 255.f, 0, 1}, plate{1, 44.f / 255.f, 0, 1};
  glow(monster, EP_BODY_EMI, core);
  glow(monster_1, EP_BODY_EMI_1, plate);
  glow(monster_2, EP_BODY_EMI_2, plate);
  glow(monster_3, EP_BODY_EMI_3, plate);
  glow(monster_4, EP_BODY_EMI_4, plate);
}

void EP_assistant::Hit_Return() {
  const sky::Color off{0, 0, 0, 1};
  glow(monster, EP_BODY_EMI, off);
  glow(monster_1, EP_BODY_EMI_1, off);
  glow(monster_2, EP_BODY_EMI_2, off);
  glow(monster_3, EP_BODY_EMI_3, off);
  glow(monster_4, EP_BODY_EMI_4, off);
}
