// References that read as gone once their target is destroyed.
#pragma once

#include <cstdint>
#include <string>

namespace sky {

class World;
class GameObject;
class Component;

/// Slot index plus generation; index 0 is the empty id.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

/// Handle to a game object. Reads as empty once the object has been destroyed (at the end of the
/// frame of the destroy call) or recycled; an inactive object still reads as present.
class ObjRef {
 public:
  ObjRef() = default;
  ObjRef(std::nullptr_t) {}
  ObjRef(GameObject* object);  // NOLINT: implicit on purpose, like a pointer
  ObjRef(GameObject& object) : ObjRef(&object) {}

  /// The object, or nullptr when never set or gone.
  GameObject* get() const;
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// True when the reference was set to an object, whether or not that object still exists.
  bool isSet() const { return id_.index != 0; }
  void reset() { *this = ObjRef(); }
  ObjectId id() const { return id_; }
  World* world() const { return world_; }
  bool operator==(const ObjRef& o) const { return id_ == o.id_ && world_ == o.world_; }
  bool operator==(const GameObject* o) const { return get() == o; }

 private:
  World* world_ = nullptr;
  ObjectId id_;
};

/// A transform field is a reference to the object that owns the transform.
using TransformRef = ObjRef;

/// Untyped part of a component reference, so that field visitors can treat every Ref<T> alike.
class ComponentRefBase {
 public:
  virtual ~ComponentRefBase() = default;
  /// Class name of the referenced component type.
  virtual const char* targetType() const = 0;
  /// Points at `c` when it is of the target type (or null to clear); false when the type is wrong.
  virtual bool assign(Component* c) = 0;
  Component* getBase() const;
  GameObject* object() const { return obj_.get(); }
  bool isSet() const { return obj_.isSet(); }
  explicit operator bool() const { return getBase() != nullptr; }

 protected:
  ObjRef obj_;
  Component* comp_ = nullptr;
};

/// Reference to a component of class T; empty when its object is gone or the component removed.
template <class T>
class Ref : public ComponentRefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* c) { set(c); }  // NOLINT
  Ref& operator=(T* c) {
    set(c);
    return *this;
  }
  T* get() const { return static_cast<T*>(getBase()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  const char* targetType() const override { return T::kTypeName; }
  bool assign(Component* c) override;
  bool operator==(const T* o) const { return get() == o; }

 private:
  void set(T* c);
};

}  // namespace sky
