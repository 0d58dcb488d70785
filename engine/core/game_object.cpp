/*
 * Keeps the object tree: parent links, placement, component ownership and activation. Local
 * position, rotation and scale are what is stored; world values are a cache that the setters mark
 * stale through markDirty and updateWorld rebuilds on a later read, parent first. Activation runs
 * downward through propagateActive, which tells the world about each object whose effective state
 * flips.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"

namespace sky {

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() {
  // Only components are owned here; child objects are neither freed nor unlinked.
  for (Component* c : components_) delete c;
}

GameObject* GameObject::child(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[i];
}

// Each pass resolves one path segment among the direct children: "a/b" finds a, then looks for b
// under it. A segment without a match makes cur null, which ends the loop.
GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* c : cur->children_)
      if (!c->destroyPending_ && c->name_ == part) {
        next = c;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // An empty path never leaves this object and yields nullptr, not the object itself.
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

// Depth first: a child's whole subtree is searched before its next sibling. A child awaiting
// destruction cannot match, but its descendants still can.
GameObject* GameObject::findDescendant(std::string_view name) const {
  for (GameObject* c : children_) {
    if (c->name_ == name && !c->destroyPending_) return c;
    if (GameObject* d = c->findDescendant(name)) return d;
  }
  return nullptr;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool GameObject::isChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

bool GameObject::presentationOnly() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->presentationOnly_) return true;
  return false;
}

int GameObject::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void GameObject::removeChild(GameObject* c) {
  auto it = std::find(children_.begin(), children_.end(), c);
  // Erasing in place keeps the order of the remaining siblings, which siblingIndex reports.
  if (it != children_.end()) children_.erase(it);
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  // Refusing itself and its own descendants as parent keeps the tree free of cycles, which the
  // upward and downward walks need in order to end.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) return;
  // The world placement must be read before the links change, since these getters go through the
  // old parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) parent_->removeChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    if (parent_) {
      // Dividing by the parent's scale undoes it: world scale 6 under a parent scaled 2 becomes
      // local 3. An axis where the parent's scale is zero takes the world value instead.
      Vec3 ps = parent_->lossyScale();
      localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                         ps.z != 0 ? ws.z / ps.z : ws.z);
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
      markDirty();
      localPosition_ = parent_->inverseTransformPoint(wp);
    } else {
      localScale_ = ws;
      localRotation_ = wr;
      localPosition_ = wp;
    }
  }
  markDirty();
  // The effective active state depends on the new parent; an object without one counts as having
  // an active parent.
  if (!prototype_) propagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// --- transform ---

void GameObject::markDirty() {
  // A dirty object's descendants are dirty too: a cache is only refreshed after its parent's.
  if (worldDirty_) return;
  worldDirty_ = true;
  for (GameObject* c : children_) c->markDirty();
}

void GameObject::updateWorld() const {
  if (!worldDirty_) return;
  // Applied to a point from right to left: scale, then rotation, then translation.
  Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1), localScale_);
  if (parent_) {
    worldMatrix_ = parent_->localToWorld() * local;
    // Rotation is carried beside the matrix so that scale never mixes into it.
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  } else {
    worldMatrix_ = local;
    worldRotation_ = localRotation_;
  }
  worldPosition_ = Vec3(worldMatrix_[3]);
  worldDirty_ = false;
}

const Mat4& GameObject::localToWorld() const {
  updateWorld();
  return worldMatrix_;
}

Mat4 GameObject::worldToLocal() const {
  return glm::inverse(localToWorld());
}

Vec3 GameObject::transformPoint(Vec3 p) const {
  return Vec3(localToWorld() * Vec4(p, 1));
}

Vec3 GameObject::inverseTransformPoint(Vec3 p) const {
  return Vec3(worldToLocal() * Vec4(p, 1));
}

void GameObject::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markDirty();
}

void GameObject::setLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  markDirty();
}

void GameObject::setLocalScale(Vec3 s) {
  localScale_ = s;
  markDirty();
}

Vec3 GameObject::position() const {
  // NOTE: a root object's world placement is its local one; most moving objects are roots, and
  // building their matrix at every read was a large share of a frame.
  if (!parent_) return localPosition_;
  updateWorld();
  return worldPosition_;
}

void GameObject::setPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  markDirty();
}

Quat GameObject::rotation() const {
  if (!parent_) return localRotation_;
  updateWorld();
  return worldRotation_;
}

void GameObject::setRotation(Quat q) {
  q = glm::normalize(q);
  // World rotation is parent times local, so the parent's inverse goes on the left to recover the
  // local part.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
  markDirty();
}

Vec3 GameObject::lossyScale() const {
  Vec3 s = localScale_;
  for (const GameObject* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void GameObject::translate(Vec3 delta, Space space) {
  if (space == Space::Self)
    setPosition(position() + rotation() * delta);
  else
    setPosition(position() + delta);
}

void GameObject::rotate(Vec3 eulerDegrees, Space space) {
  Quat r = eulerToQuat(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's;
  // swapping the operands would swap the two spaces.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * r);
  else
    setRotation(r * rotation());
}

// The axis passes through the object's own origin, so only the rotation changes, never the
// position.
void GameObject::rotateAround(Vec3 axis, float degrees, Space space) {
  Quat r = angleAxis(degrees, glm::normalize(axis));
  if (space == Space::Self)
    setLocalRotation(localRotation_ * r);
  else
    setRotation(r * rotation());
}

void GameObject::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 d = target - position();
  // A target at practically the same point gives no direction, so the rotation is left as it was.
  if (glm::length(d) < 1e-6f) return;
  setRotation(lookRotation(d, worldUp));
}

// --- components and activation ---

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
  // Ownership passes from the smart pointer to components_, whose entries the destructor deletes.
  // The back links are set before attachComponent because the creation call may run there and use
  // object() and world().
  Component* raw = c.release();
  raw->object_ = this;
  raw->world_ = world_;
  components_.push_back(raw);
  world_->attachComponent(*this, raw);
  return raw;
}

Component* GameObject::getByTypeName(std::string_view typeName) const {
  for (Component* c : components_)
    if (!c->removed() && typeName == c->typeName()) return c;
  return nullptr;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A prototype records only its own flag; its hierarchy state stays untouched and the world is
  // not told.
  if (prototype_) return;
  propagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::propagateActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Descendants depend on this object only through its effective state, so if that is unchanged
  // the walk can stop. Switching on a child of an inactive parent ends here: false and true is
  // still false.
  if (now == activeInHierarchy_) {
    return;
  }
  activeInHierarchy_ = now;
  if (now) {
    world_->onBecameActive(*this);
    // This object is reported before its children, in both directions. Indexing with a fresh size
    // check keeps the loop valid if the world's calls make the child list grow.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagateActive(true);
  } else {
    world_->onBecameInactive(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagateActive(false);
  }
}

}  // namespace sky
