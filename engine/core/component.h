// Base class of every behaviour and display component.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/core/routine.h"

namespace sky {

class GameObject;
class World;

/// One routine of class T: the name it runs under (the name that scenes, other behaviours and
/// stops by name use) and the method that makes it. A class lists its routines once, in a static
/// `routines()`, and starts and stops them by method: `startRoutine(&SwingArmBoss::phaseOne)`.
template <class T>
struct NamedRoutine {
  const char* name;
  Routine (T::*make)();
};

/// Lifecycle phases a component may take part in; a component that does not override a phase
/// drops out of it after the first call.
enum Phase : uint32_t {
  kPhaseUpdate = 1u << 0,
  kPhaseFixedUpdate = 1u << 1,
  kPhaseLateUpdate = 1u << 2,
};

/// A behaviour attached to a game object. The engine calls its lifecycle operations in the order
/// documented in docs/architecture.md.
class Component {
 public:
  static constexpr const char* kTypeName = "Component";
  virtual ~Component() = default;

  /// The class name, as scenes and dumps write it.
  virtual const char* typeName() const = 0;
  /// Lists the component's fields (name, member, range) for loading, dumping and hashing.
  virtual void fields(FieldVisitor& v) { (void)v; }
  /// A new component of the same class with the same field values (not yet attached).
  virtual std::unique_ptr<Component> clone() const = 0;
  /// Copies the field values of `other`, which has the same class.
  virtual void copyFrom(const Component& other) = 0;

  /// When the component is built, before play and whether its object is active or not: a
  /// loaded scene's component once its fields are read, a template copy or spare copy when it is
  /// made. Sizes the component's own lists from its fields so that play does not allocate; may
  /// be called again (a scene's values over a template copy's), and must change nothing else.
  virtual void prepare() {}

  // Lifecycle, in the order of a component's life.
  /// Once, when the component first exists on an active object (creation call).
  virtual void awake() {}
  /// Each time the component becomes enabled on an active object.
  virtual void onEnable() {}
  /// Once, before the first frame call (and the first physics step) of the component.
  virtual void start() {}
  /// Each physics step (fixed 0.02 s of game time).
  virtual void fixedUpdate() { phases_ &= ~kPhaseFixedUpdate; }
  /// Each frame.
  virtual void update() { phases_ &= ~kPhaseUpdate; }
  /// Each frame, after all frame calls and timed routines.
  virtual void lateUpdate() { phases_ &= ~kPhaseLateUpdate; }
  /// Each time the component stops being enabled on an active object.
  virtual void onDisable() {}
  /// Once, when the component or its object is destroyed.
  virtual void onDestroy() {}

  /// A contact volume of this object started or stopped touching one of `other`.
  virtual void onContactEnter(GameObject& other) { (void)other; }
  virtual void onContactExit(GameObject& other) { (void)other; }

  /// The pointer was pressed over this object's volume.
  virtual void onPointerDown() {}
  /// The pointer was released after a press that began over this object.
  virtual void onPointerUp() {}
  /// The pointer was released over this object after a press that began over it.
  virtual void onPointerUpAsButton() {}
  /// The pointer stopped being over this object.
  virtual void onPointerExit() {}

  GameObject& object() const { return *object_; }
  World& world() const { return *world_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool removed() const { return removed_; }

  // Timed routines (see RoutineScheduler for the rules).
  /// Starts `routine` under `name`; its first step runs before this returns.
  void startRoutine(std::string_view name, Routine routine);
  /// Stops every copy of routine `name` started on this component, including a running one.
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  /// Number of live copies of routine `name` on this component.
  int routineCount(std::string_view name) const;
  /// Starts routine `make` of class T under the name that T::routines() gives it.
  template <class T>
  void startRoutine(Routine (T::*make)()) {
    startRoutine(routineName<T>(make), (static_cast<T*>(this)->*make)());
  }
  /// Stops every copy of routine `make` of class T (see stopRoutine by name).
  template <class T>
  void stopRoutine(Routine (T::*make)()) {
    stopRoutine(routineName<T>(make));
  }
  /// The name T::routines() gives routine `make`. A routine missing from the list is a
  /// programming error: it is reported and the program stops.
  template <class T>
  static const char* routineName(Routine (T::*make)()) {
    for (const NamedRoutine<T>& r : T::routines())
      if (r.make == make) return r.name;
    unlistedRoutine(T::kTypeName);
  }

  // Delayed calls by name, in scaled game time.
  void invoke(std::string_view name, float delay, std::function<void()> fn);
  void invokeRepeating(std::string_view name, float delay, float interval,
                       std::function<void()> fn);
  void cancelInvoke();
  void cancelInvoke(std::string_view name);
  bool isInvoking(std::string_view name) const;

  // Shortcuts to the world, for readable behaviours.
  /// Frame time in game time (the physics step inside fixedUpdate).
  float deltaTime() const;
  /// Active object by name, or nullptr.
  GameObject* find(std::string_view name) const;

 protected:
  Component() = default;
  // Copies carry field values only; ownership and lifecycle state stay with each component.
  Component(const Component& o) : enabled_(o.enabled_) {}
  Component& operator=(const Component& o) {
    enabled_ = o.enabled_;
    return *this;
  }

 private:
  [[noreturn]] static void unlistedRoutine(const char* typeName);
  friend class World;
  friend class TemplateCatalogue;
  friend class GameObject;
  friend class Scheduler;
  GameObject* object_ = nullptr;
  World* world_ = nullptr;
  uint32_t phases_ = kPhaseUpdate | kPhaseFixedUpdate | kPhaseLateUpdate;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
  bool removed_ = false;
  bool dead_ = false;          // freed at the end of this frame; skipped by every list
  int32_t listIndex_ = -1;     // place in the world's component list (-1: not listed)
  int32_t firstRoutine_ = -1;  // the scheduler's newest routine record of this component
  int32_t firstCall_ = -1;     // the scheduler's newest delayed call of this component
};

/// Declares a component class: its C++ name `T`, the name scenes, saves and dumps write for it
/// (its data name, a string literal) and its copy operations. Put it first in the class body:
/// `SKY_COMPONENT(SwingArmBoss, "BOSS_023")`.
#define SKY_COMPONENT(T, dataName)                           \
 public:                                                     \
  static constexpr const char* kTypeName = dataName;         \
  const char* typeName() const override {                    \
    return kTypeName;                                        \
  }                                                          \
  std::unique_ptr<::sky::Component> clone() const override { \
    return std::make_unique<T>(*this);                       \
  }                                                          \
  void copyFrom(const ::sky::Component& o) override {        \
    *this = static_cast<const T&>(o);                        \
  }                                                          \
                                                             \
 private:

/// Starts on `self` the routine that its class's routines() calls `name` (for names that come
/// from data or tests); false, and nothing started, when the class lists none of that name.
template <class T>
bool startRoutineByName(T& self, std::string_view name) {
  for (const NamedRoutine<T>& r : T::routines())
    if (name == r.name) {
      self.startRoutine(r.name, (self.*r.make)());
      return true;
    }
  return false;
}

using ComponentFactory = std::unique_ptr<Component> (*)();

/// Every component class by data name, for creation from data. Each library lists its classes
/// in one registration function (engine/content/components.h, the game's
/// game/components.h), which the game and every test executable call before they build a
/// world; registering a class again changes nothing.
class ComponentRegistry {
 public:
  static void add(const char* name, ComponentFactory f);
  /// Registers class T under its data name.
  template <class T>
  static void add() {
    add(T::kTypeName, []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
  }
  /// A new component of class `name`, or nullptr when unknown.
  static std::unique_ptr<Component> create(std::string_view name);
  static bool has(std::string_view name);
  /// Names of all registered classes, sorted.
  static std::vector<std::string> names();
};

}  // namespace sky

// Component references (Ref<T>) are defined with GameObject; every user of Component gets both.
#include "engine/core/game_object.h"  // IWYU pragma: export
