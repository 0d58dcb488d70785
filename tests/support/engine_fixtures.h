// Small fixtures shared by the engine tests: an event journal and components that write to it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace skytest {

/// Journal of calls, in the order they happened; each test clears it first.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}
inline void note(std::string line) {
  journal().push_back(std::move(line));
}

/// Entries of the journal that start with `prefix`, in order.
inline std::vector<std::string> entries(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& e : journal())
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

/// Notes every lifecycle call as "TAG.call" (frame and physics-step calls only when asked).
class Life : public sky::Component {
  SKY_COMPONENT(Life, "Life")
 public:
  std::string tag = "life";
  bool noteFrames = false;
  void awake() override { note(tag + ".awake"); }
  void onEnable() override { note(tag + ".onEnable"); }
  void start() override { note(tag + ".start"); }
  void fixedUpdate() override {
    if (noteFrames) note(tag + ".fixedUpdate");
  }
  void update() override {
    if (noteFrames) note(tag + ".update");
  }
  void lateUpdate() override {
    if (noteFrames) note(tag + ".lateUpdate");
  }
  void onDisable() override { note(tag + ".onDisable"); }
  void onDestroy() override { note(tag + ".onDestroy"); }
  void onContactEnter(sky::GameObject& other) override { note(tag + ".enter:" + other.name()); }
  void onContactExit(sky::GameObject& other) override { note(tag + ".exit:" + other.name()); }
  void onPointerDown() override { note(tag + ".pointerDown"); }
  void onPointerUp() override { note(tag + ".pointerUp"); }
  void onPointerUpAsButton() override { note(tag + ".pointerUpAsButton"); }
  void onPointerExit() override { note(tag + ".pointerExit"); }
};

/// An object at `pos` with a box volume of `size` and a Life component tagged with its name.
inline sky::GameObject* boxObject(sky::World& w, const std::string& name, sky::Vec3 pos,
                                  sky::Vec3 size = sky::Vec3(1)) {
  sky::GameObject* o = w.create(name);
  o->setPosition(pos);
  o->add<sky::BoxCollider>()->size = size;
  o->add<Life>()->tag = name;
  return o;
}

/// An object at `pos` with a sphere volume of `radius` and a Life component tagged with its name.
inline sky::GameObject* sphereObject(sky::World& w, const std::string& name, sky::Vec3 pos,
                                     float radius) {
  sky::GameObject* o = w.create(name);
  o->setPosition(pos);
  o->add<sky::SphereCollider>()->radius = radius;
  o->add<Life>()->tag = name;
  return o;
}

/// A world whose log does not echo to standard error (tests read the lines instead).
inline sky::WorldConfig quietConfig(uint64_t seed = 1) {
  sky::WorldConfig c;
  c.seed = seed;
  return c;
}

}  // namespace skytest
