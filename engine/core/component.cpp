/*
 * Connects a component to its world: enabling, routines and timed calls are checked here and then
 * passed to the world or its scheduler, with the component as the owner key. It also holds the
 * name-to-factory registry that creates components by class name, and the references that look
 * their object up again at each use.
 */
#include "engine/core/component.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace sky {

void Component::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // The flag is stored even when the world is not told: a prototype's component, or one that has
  // not awoken, only remembers the setting.
  if (!object_ || object_->isPrototype() || !awoken_) return;
  if (on)
    world_->enableComponent(*this);
  else
    world_->disableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !removed_ && object_ && object_->activeInHierarchy();
}

void Component::startRoutine(std::string_view name, Routine routine) {
  // Routines only run on active objects; a start on an inactive one does nothing.
  if (!object_ || !object_->activeInHierarchy() || removed_) return;
  world_->scheduler().start(this, name, std::move(routine), world_->time());
}

void Component::stopRoutine(std::string_view name) {
  world_->scheduler().stop(this, name);
}
void Component::stopAllRoutines() {
  world_->scheduler().stopAll(this);
}
int Component::routineCount(std::string_view name) const {
  return world_->scheduler().count(this, name);
}

// Prints the class and ends the process; this does not depend on assertions being enabled.
void Component::unlistedRoutine(const char* typeName) {
  std::fprintf(stderr, "skyfold: a routine of %s is missing from %s::routines()\n", typeName,
               typeName);
  std::abort();
}

void Component::invoke(std::string_view name, float delay, std::function<void()> fn) {
  // Only removal blocks a timed call; unlike startRoutine, an inactive object may still schedule
  // one.
  if (removed_) return;
  world_->scheduler().invoke(this, name, delay, -1.f, std::move(fn), world_->time());
}

void Component::invokeRepeating(std::string_view name, float delay, float interval,
                                std::function<void()> fn) {
  if (removed_) return;
  // invoke passes -1 as the interval of a single call, so a negative interval is raised to 0 here
  // to keep the two apart.
  world_->scheduler().invoke(this, name, delay, interval < 0 ? 0 : interval, std::move(fn),
                             world_->time());
}

void Component::cancelInvoke() {
  world_->scheduler().cancelInvoke(this);
}
void Component::cancelInvoke(std::string_view name) {
  world_->scheduler().cancelInvoke(this, name);
}
bool Component::isInvoking(std::string_view name) const {
  return world_->scheduler().isInvoking(this, name);
}

float Component::deltaTime() const {
  return world_->time().dt();
}
GameObject* Component::find(std::string_view name) const {
  return world_->find(name);
}

namespace {
// Built on first use, so static initialisers in other files can register classes whatever order
// they run in. The transparent comparison lets a string_view be looked up without making a string.
std::map<std::string, ComponentFactory, std::less<>>& registry() {
  static std::map<std::string, ComponentFactory, std::less<>> r;
  return r;
}
}  // namespace

void ComponentRegistry::add(const char* name, ComponentFactory f) {
  // Adding a name again replaces its factory.
  registry()[name] = f;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) {
  auto it = registry().find(name);
  if (it == registry().end()) return nullptr;
  return it->second();
}

bool ComponentRegistry::has(std::string_view name) {
  return registry().count(name) != 0;
}

std::vector<std::string> ComponentRegistry::names() {
  std::vector<std::string> out;
  // The map is ordered, so the names come out sorted.
  for (auto& [k, v] : registry()) out.push_back(k);
  return out;
}

// --- references ---

ObjRef::ObjRef(GameObject* object) {
  if (object) {
    world_ = &object->world();
    id_ = object->id();
  }
}

GameObject* ObjRef::get() const {
  // The object is looked up by id at each call instead of being held by pointer; an empty
  // reference has no world and gives null.
  return world_ ? world_->resolve(id_) : nullptr;
}

Component* ComponentRefBase::getBase() const {
  GameObject* o = obj_.get();
  // The object is resolved before comp_ is dereferenced, so the stored pointer is not followed
  // once its object no longer resolves.
  if (!o || !comp_ || comp_->removed()) return nullptr;
  return comp_;
}

}  // namespace sky
