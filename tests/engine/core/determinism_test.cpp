// Determinism: the same seed and the same scripted touches give the same state hash.
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

/// Wanders by the world's random source and drifts toward the held pointer.
class Wander : public sky::Component {
  SKY_COMPONENT(Wander, "Wander")
 public:
  void update() override {
    sky::Random& r = world().random();
    sky::Vec3 step(r.range(-1.f, 1.f), r.range(-1.f, 1.f), 0);
    if (world().input().pointerHeld()) {
      sky::Vec2 p = world().input().pointerPosition() * 0.01f;
      step += (sky::Vec3(p.x, p.y, 0) - object().position()) * 0.1f;
    }
    object().translate(step * deltaTime() * 5.f, sky::Space::World);
    object().rotate({0, 0, float(r.range(0, 90))}, sky::Space::Self);
    if (r.range(0, 200) == 0) object().setActive(!object().activeSelf());
  }
};

/// Reactivates wanderers that switched themselves off, at a random frame.
class Waker : public sky::Component {
  SKY_COMPONENT(Waker, "Waker")
 public:
  std::vector<sky::ObjRef> sleepers;
  void update() override {
    for (sky::ObjRef& o : sleepers)
      if (o && !o->activeSelf() && world().random().range(0, 30) == 0) o->setActive(true);
  }
};

/// Runs a small scene of wanderers for 400 frames with a scripted touch; returns its state hash.
uint64_t runScript(uint64_t seed, float touchX) {
  sky::WorldConfig config;
  config.seed = seed;
  sky::World w(config);
  auto* waker = w.create("WAKER")->add<Waker>();
  for (int i = 0; i < 20; ++i) {
    sky::GameObject* o = w.create("W" + std::to_string(i));
    o->add<Wander>();
    waker->sleepers.push_back(o);
  }
  for (int f = 0; f < 400; ++f) {
    bool down = (f / 50) % 2 == 1;
    w.input().setPointer(down, {touchX + f, 300.f + 2 * f});
    if (f == 200) w.setTimeScale(0.1f);
    w.tick();
  }
  return w.stateHash();
}

TEST(Determinism, SameSeedAndInputGiveTheSameHash) {
  const uint64_t a = runScript(42, 100);
  EXPECT_EQ(runScript(42, 100), a);
  EXPECT_NE(runScript(43, 100), a) << "another seed";
  EXPECT_NE(runScript(42, 101), a) << "another touch script";
}

// The hash sees every object's placement and active flag.
TEST(Determinism, HashCoversTransformAndActiveFlag) {
  struct Case {
    const char* what;
    void (*change)(sky::GameObject&);
  };
  const Case cases[] = {
      {"position",
       [](sky::GameObject& o) {
         o.setLocalPosition({0, 0, 1e-4f});
       }},
      {"rotation",
       [](sky::GameObject& o) {
         o.setLocalEulerAngles({0, 0.01f, 0});
       }},
      {"scale",
       [](sky::GameObject& o) {
         o.setLocalScale({1, 1, 1.001f});
       }},
      {"own active flag", [](sky::GameObject& o) { o.setActive(false); }},
      {"parent's active flag", [](sky::GameObject& o) { o.parent()->setActive(false); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    sky::World w;
    sky::GameObject* parent = w.create("P");
    sky::GameObject* child = w.create("C", parent);
    const uint64_t before = w.stateHash();
    k.change(*child);
    EXPECT_NE(w.stateHash(), before);
  }
}

// A display marked presentation only, with everything under it, is left out of the hash: adding
// one, moving it or switching it leaves the hash as it was; a copy of a template keeps the mark.
TEST(Determinism, PresentationOnlyObjectsStayOutOfTheHash) {
  sky::World plain, shown;
  for (sky::World* w : {&plain, &shown}) w->create("STAGE")->setLocalPosition({1, 2, 3});
  const uint64_t expected = plain.stateHash();
  sky::GameObject* bar = shown.create("BAR");
  bar->setPresentationOnly(true);
  sky::GameObject* fill = shown.create("FILL", bar);
  EXPECT_EQ(shown.stateHash(), expected);
  fill->setLocalPosition({0, 5, 0});
  fill->setActive(false);
  EXPECT_EQ(shown.stateHash(), expected);

  sky::Template* t = shown.createTemplate("BAR_TEMPLATE");
  t->root()->setPresentationOnly(true);
  shown.create("PART", t->root());
  shown.spawn(*t, nullptr);
  EXPECT_EQ(shown.stateHash(), expected) << "a copy keeps the mark";

  // Without the mark the same object counts.
  bar->setPresentationOnly(false);
  EXPECT_NE(shown.stateHash(), expected);
}

}  // namespace
