/*
 * Sets up a bare stage for boss tests and gives them the means to attach parts, destroy them and
 * measure what follows in game time. A test adds a boss, fills its references either directly or
 * by field name through setRef, then runs frames; the boss reacts to parts vanishing and to the
 * objects the constructor made.
 */
#include "tests/support/pattern_fixture.h"

#include "engine/core/component.h"

namespace bt {

namespace {
/// Sets one object reference field by name.
class RefSetter : public sky::ReferenceVisitor {
 public:
  // The name is kept as a view, so its text must outlive the setter.
  RefSetter(std::string_view name, sky::GameObject* target) : name_(name), target_(target) {}
  using sky::ReferenceVisitor::field;
  // The visit goes on after a match. A null target clears the reference and still counts as found.
  void field(const char* name, sky::ObjRef& v) override {
    if (name_ == name) {
      v = target_;
      found = true;
    }
  }
  bool found = false;

 private:
  std::string_view name_;
  sky::GameObject* target_;
};
}  // namespace

BossStage::BossStage() {
  world_ = std::make_unique<sky::World>();
  world_->platform().log().setEcho(false);
  rig_ = world_->create("MAIN_CTRL");
  rig_->add<ScrollingRig>()->speed = 5;
  craft = world_->create("PLAYER_PLANE");
  craft->setPosition({0, 0, -10});
  clear = world_->create("MISSION_CLEAR");
  clear->setActive(false);
  // The holder stays active, so activating the coin itself is enough to show it.
  coin = world_->create("BOSS_COIN", world_->create("COIN_HOLDER"));
  coin->setActive(false);
}

sky::Component* BossStage::addBoss(std::string_view type) {
  std::unique_ptr<sky::Component> c = sky::ComponentRegistry::create(type);
  // An unregistered class name yields null before any object is created.
  if (!c) return nullptr;
  return world_->create(std::string(type))->addComponent(std::move(c));
}

sky::GameObject* BossStage::part(const std::string& name, sky::GameObject* parent, bool active) {
  sky::GameObject* p = world_->create(name, parent);
  p->setActive(active);
  return p;
}

void BossStage::parts(std::span<sky::ObjRef> refs, const std::string& prefix,
                      sky::GameObject* parent, bool active, int first) {
  // With prefix "ARM_", first 1 and three slots, the parts are ARM_1, ARM_2 and ARM_3.
  for (size_t i = 0; i < refs.size(); ++i)
    refs[i] = part(prefix + std::to_string(first + static_cast<int>(i)), parent, active);
}

bool BossStage::setRef(sky::Component& c, std::string_view field, sky::GameObject* target) {
  RefSetter s(field, target);
  c.fields(s);
  return s.found;
}

void BossStage::beat(std::initializer_list<sky::ObjRef*> parts) {
  // Empty references are skipped, so a list may include parts that are already gone.
  for (sky::ObjRef* p : parts)
    if (*p) world_->destroy(p->get());
}

void BossStage::beat(std::span<sky::ObjRef> parts) {
  for (sky::ObjRef& p : parts)
    if (p) world_->destroy(p.get());
}

void BossStage::run(float seconds) {
  // The small tolerance keeps rounding in the summed frame times from costing one extra frame.
  const double until = now() + seconds - 1e-6;
  while (now() < until) world_->tick();
}

float BossStage::runUntil(const std::function<bool()>& done, float limit) {
  const double from = now();
  while (!done()) {
    // Checked before each frame, so the last frame may carry the measured time slightly past the
    // limit.
    if (now() - from > limit) return -1.f;
    world_->tick();
  }
  return static_cast<float>(now() - from);
}

}  // namespace bt
