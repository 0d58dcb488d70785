// Game objects: name, tag, layer, active flag, hierarchy, transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"

namespace sky {

class Template;
class World;

/// Axes of a move or turn: the object's own or the world's.
enum class Space { Self, World };

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  World& world() const { return *world_; }
  ObjectId id() const { return id_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  // Activation.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates the object; deactivation ends the routines of it and its children.
  void setActive(bool active);
  /// Marked for destruction at the end of the frame (still present until then).
  bool destroyPending() const { return destroyPending_; }
  /// A stored template description, never part of the running scene.
  bool isPrototype() const { return prototype_; }
  /// The template this object was spawned from, when it is the root of a copy.
  Template* sourceTemplate() const { return sourceTemplate_; }
  /// Marks the object as one that only shows the state (an interface read-out that no behaviour
  /// reads back): it and everything under it are left out of the world's state hash, so adding or
  /// changing such a display leaves recorded runs' hashes as they were.
  void setPresentationOnly(bool on) { presentationOnly_ = on; }
  /// True when this object or one of its ancestors is marked presentation only.
  bool presentationOnly() const;

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int i) const;
  /// Child by name, or path "a/b" of names; inactive children are found too.
  GameObject* findChild(std::string_view path) const;
  /// Descendant (any depth) by name; inactive ones are found too.
  GameObject* findDescendant(std::string_view name) const;
  GameObject* root();
  bool isChildOf(const GameObject* ancestor) const;
  /// Re-parents; with `keepWorld` the world placement stays, else the local one.
  void setParent(GameObject* parent, bool keepWorld = true);
  /// Detaches from the parent keeping the world placement.
  void detach() { setParent(nullptr, true); }
  int siblingIndex() const;

  // Transform: local values are relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }

  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 eulerAngles() const { return quatToEuler(rotation()); }
  void setEulerAngles(Vec3 degrees) { setRotation(eulerToQuat(degrees)); }
  /// World scale, ignoring any shear of rotated parents.
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  /// Moves by `delta`, in own axes (scaled by nothing) or world axes.
  void translate(Vec3 delta, Space space = Space::Self);
  /// Turns by Euler angles in degrees, about own or world axes.
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  /// Turns about `axis` by `degrees`.
  void rotateAround(Vec3 axis, float degrees, Space space = Space::Self);
  /// Turns so that the forward axis points at `target`.
  void lookAt(Vec3 target, Vec3 worldUp = kUp);
  void lookAt(const GameObject& target, Vec3 worldUp = kUp) { lookAt(target.position(), worldUp); }

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 transformPoint(Vec3 p) const;
  Vec3 inverseTransformPoint(Vec3 p) const;
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

  // Components.
  template <class T>
  T* add() {
    return static_cast<T*>(addComponent(std::make_unique<T>()));
  }
  /// Attaches a component; its creation call runs now when the object is active.
  Component* addComponent(std::unique_ptr<Component> c);
  /// First component of class T (or a subclass), or nullptr.
  template <class T>
  T* get() const {
    for (Component* c : components_) {
      if (c->removed()) continue;
      // Exact class first (one pointer compare), then subclasses.
      if (c->typeName() == T::kTypeName) return static_cast<T*>(c);
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  /// First T on this object or below it (depth first); inactive ones only when asked.
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !prototype_) return nullptr;
    if (T* t = get<T>()) return t;
    for (GameObject* c : children_)
      if (T* t = c->getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// First T on this object or its ancestors.
  template <class T>
  T* getInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->get<T>()) return t;
    return nullptr;
  }
  /// Every T on this object and below it.
  template <class T>
  void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !prototype_) return;
    for (Component* c : components_)
      if (!c->removed())
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    for (GameObject* c : children_) c->getAllInChildren<T>(out, includeInactive);
  }
  /// First component whose class name is `typeName`.
  Component* getByTypeName(std::string_view typeName) const;
  const std::vector<Component*>& components() const { return components_; }

 private:
  friend class World;
  friend class TemplateCatalogue;
  GameObject(World& world, ObjectId id, std::string name);
  void markDirty();
  void updateWorld() const;
  void propagateActive(bool parentActive);
  void removeChild(GameObject* c);

  World* world_;
  ObjectId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool prototype_ = false;
  bool persistent_ = false;
  bool pooled_ = false;                 // a destroyed copy waiting in its template's pool
  bool presentationOnly_ = false;       // left out of the state hash, with its children
  int32_t listIndex_ = -1;              // place in the world's object list (-1: not listed)
  Template* sourceTemplate_ = nullptr;  // set on the root of a spawned copy
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<Component*> components_;  // owned; freed with the object

  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable bool worldDirty_ = true;
  mutable Mat4 worldMatrix_{1};
  mutable Vec3 worldPosition_{0};
  mutable Quat worldRotation_{1, 0, 0, 0};
};

/// The usual name in behaviours for the placement side of an object.
using Transform = GameObject;

// Ref<T> members need the complete GameObject.
template <class T>
void Ref<T>::set(T* c) {
  comp_ = c;
  obj_ = c ? ObjRef(&c->object()) : ObjRef();
}
template <class T>
bool Ref<T>::assign(Component* c) {
  if (!c) {
    set(nullptr);
    return true;
  }
  T* t = dynamic_cast<T*>(c);
  if (!t) return false;
  set(t);
  return true;
}

}  // namespace sky
