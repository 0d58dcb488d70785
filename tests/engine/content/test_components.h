// Components used only by the content tests: one field of every kind, and reference targets.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/world.h"  // Ref<T>::assign is defined there

namespace skytest {

enum class Mode { Idle, Run, Hide };
inline const char* const kModeNames[] = {"Idle", "Run", "Hide"};

/// A component that others refer to.
class TestTarget : public sky::Component {
  SKY_COMPONENT(TestTarget, "TestTarget")
 public:
  int32_t value = 0;
  void fields(sky::FieldVisitor& v) override { v.field("value", value); }
};

/// A subclass, so that references to TestTarget can point at it.
class TestTargetChild : public TestTarget {
  SKY_COMPONENT(TestTargetChild, "TestTargetChild")
 public:
  float extra = 0;
  void fields(sky::FieldVisitor& v) override {
    TestTarget::fields(v);
    v.field("extra", extra);
  }
};

/// One field of every kind the content format reads.
class TestKinds : public sky::Component {
  SKY_COMPONENT(TestKinds, "TestKinds")
 public:
  bool flag = false;
  int32_t count = 1;
  float speed = 0;
  std::string label;
  sky::Vec2 offset{0};
  sky::Vec3 point{0};
  sky::Color tint;
  Mode mode = Mode::Idle;
  std::vector<int32_t> numbers;
  std::array<bool, 3> switches{};
  std::vector<sky::Vec3> path;
  sky::ObjRef object;
  sky::TransformRef anchor;
  sky::Ref<TestTarget> target;
  sky::TemplateRef effect;
  std::vector<sky::ObjRef> objects;
  std::vector<sky::TemplateRef> effects;

  void fields(sky::FieldVisitor& v) override {
    v.field("flag", flag);
    v.field("count", count, sky::FieldRange{1});
    v.field("speed", speed, sky::FieldRange{0, 100});
    v.field("label", label);
    v.field("offset", offset);
    v.field("point", point);
    v.field("tint", tint);
    v.field("mode", mode, sky::EnumNames{kModeNames, 3});
    v.field("numbers", numbers, sky::FieldRange{0});
    v.field("switches", switches);
    v.field("path", path);
    v.field("object", object);
    v.field("anchor", anchor);
    v.field("target", target);
    v.field("effect", effect);
    v.field("objects", objects);
    v.field("effects", effects);
  }
};

/// Folder of the test fixtures.
std::string fixtureDir(const std::string& name);

}  // namespace skytest
