#include "engine/core/world.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/display/display.h"
#include "engine/display/text_table.h"
#include "engine/display/ui_layout.h"

namespace sky {

namespace {

// One FNV-1a run: xor a byte in, then multiply. The result is passed back in as h, so several
// fields chain into one hash that depends on their order.
uint64_t fnv(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

// A fresh scratch data folder under the system's temporary folder, or "" with `error` set. The
// world removes only a folder made here, never the temporary folder itself.
std::string makeTempFolder(std::string& error) {
  std::error_code ec;
  std::filesystem::path root = std::filesystem::temp_directory_path(ec);
  if (ec) {
    error = "no temporary folder: " + ec.message();
    return {};
  }
  std::string tmpl = (root / "skyfold-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    error = "cannot create a scratch data folder in " + root.string() + ": " + std::strerror(errno);
    return {};
  }
  return tmpl;
}

using CopyMap = std::vector<std::pair<const GameObject*, GameObject*>>;

// Lists a parent before its children, which sets the order of the disable and destroy calls in
// destroyNow.
void collectTree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (GameObject* c : o->children()) collectTree(c, out);
}

}  // namespace

World::World(WorldConfig config)
    : config_(std::move(config)), random_(config_.seed), physics_(*this), templates_(*this) {
  std::string scratchError;
  if (config_.dataDir.empty()) {
    config_.dataDir = makeTempFolder(scratchError);
    ownsDataDir_ = !config_.dataDir.empty();
  }
  platform_.storage().setFolder(config_.dataDir);
  if (!scratchError.empty())
    platform_.log().write("storage: " + scratchError + "; nothing will be saved");
  platform_.settings().attach(&platform_.storage(), &platform_.log());
  // Lists sized for a busy stage up front (they grow by doubling beyond), so that steady play
  // does not reach the heap when a list meets a new high-water mark.
  constexpr size_t kObjects = 4096;
  slots_.reserve(kObjects);
  freeSlots_.reserve(kObjects);
  objects_.reserve(kObjects);
  components_.reserve(4 * kObjects);
  for (std::vector<uint64_t>& bits : phaseBits_) bits.reserve(4 * kObjects / 64);
  pendingStart_.reserve(kObjects);
  destroyQueue_.reserve(kObjects / 4);
  removeQueue_.reserve(64);
  freed_.reserve(kObjects / 4);
  scratchTree_.reserve(256);
  slots_.push_back(Slot{});  // index 0 is the empty id
}

World::~World() {
  // Tear down without lifecycle calls: the process or test is done with this world.
  // NOTE: roots are collected first; deleting a tree frees children listed later in objects_.
  std::vector<GameObject*> roots;
  for (GameObject* o : objects_)
    if (o && !o->parent_) roots.push_back(o);
  for (GameObject* o : roots) destroyTree(o);
  // The data folder's background writes end before the folder can go.
  platform_.storage().finishWrites();
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(config_.dataDir, ec);
  }
}

// Routines and delayed calls are dropped before the delete, because the scheduler keeps raw
// pointers to the components.
void World::destroyTree(GameObject* o) {
  std::vector<GameObject*> tree;
  collectTree(o, tree);
  for (GameObject* x : tree)
    for (Component* c : x->components_) scheduler_.forget(c);
  deleteTree(o);
}

// Frees memory only: the tree must already be out of the lists, or the world must be ending.
void World::deleteTree(GameObject* o) {
  if (!o) return;
  for (GameObject* c : o->children_) deleteTree(c);
  delete o;
}

// --- objects ---

GameObject* World::allocate(std::string name, bool prototype) {
  auto* o = new GameObject(*this, ObjectId{}, std::move(name));
  o->prototype_ = prototype;
  assignSlot(o);
  if (!prototype) listObject(o);
  return o;
}

void World::listObject(GameObject* o) {
  o->listIndex_ = static_cast<int32_t>(objects_.size());
  objects_.push_back(o);
}

void World::unlistObject(GameObject* o) {
  if (o->listIndex_ < 0) return;
  objects_[static_cast<size_t>(o->listIndex_)] = nullptr;
  o->listIndex_ = -1;
  ++objectHoles_;
}

void World::listComponent(Component* c) {
  const auto index = static_cast<uint32_t>(components_.size());
  c->listIndex_ = static_cast<int32_t>(index);
  components_.push_back(c);
  const size_t words = components_.size() / 64 + 1;
  for (std::vector<uint64_t>& bits : phaseBits_)
    if (bits.size() < words) bits.resize(words, 0);
  markInPhases(*c);
}

void World::markInPhases(const Component& c) {
  const auto index = static_cast<size_t>(c.listIndex_);
  const uint64_t bit = uint64_t(1) << (index % 64);
  for (int k = 0; k < kPhaseCount; ++k)
    if (c.phases_ & (1u << k)) phaseBits_[k][index / 64] |= bit;
}

void World::unlistComponent(Component* c) {
  if (c->listIndex_ < 0) return;
  const auto index = static_cast<size_t>(c->listIndex_);
  for (std::vector<uint64_t>& bits : phaseBits_) bits[index / 64] &= ~(uint64_t(1) << (index % 64));
  components_[index] = nullptr;
  c->listIndex_ = -1;
  ++componentHoles_;
}

// Takes the slot freed last, or adds one. The generation was raised on release, so if slot 5 was
// freed at generation 2, the new object gets {5, 3} and an old {5, 2} no longer resolves.
void World::assignSlot(GameObject* o) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back(Slot{});
  }
  o->id_ = ObjectId{index, slots_[index].generation};
  slots_[index].object = o;
}

void World::releaseSlot(GameObject* o) {
  Slot& s = slots_[o->id_.index];
  if (s.object != o) return;
  s.object = nullptr;
  ++s.generation;
  freeSlots_.push_back(o->id_.index);
}

GameObject* World::create(std::string name, GameObject* parent) {
  bool proto = parent && parent->prototype_;
  GameObject* o = allocate(std::move(name), proto);
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  }
  // Children of a template part are prototypes too and get no lifecycle calls. For other objects
  // activity is passed down from the parent, a root counting as under an active one.
  if (!proto) o->propagateActive(parent ? parent->activeInHierarchy_ : true);
  return o;
}

GameObject* World::resolve(ObjectId id) const {
  if (id.index == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

// Ignores null, prototypes and repeated calls. The object keeps running and can still be found
// until endOfFrame works through the queue.
void World::destroy(GameObject* object) {
  if (!object || object->prototype_ || object->destroyPending_) return;
  object->destroyPending_ = true;
  destroyQueue_.push_back(object);
}

void World::destroy(Component* component) {
  if (!component || component->removed_) return;
  // Set at once, so update passes skip the component from now on; its disable and destroy calls
  // come at the end of the frame.
  component->removed_ = true;
  removeQueue_.push_back(component);
}

void World::keepAcrossScenes(GameObject* object) {
  if (!object) return;
  // Marked on the root because unloadScene tests only roots; keeping a child therefore keeps its
  // whole tree.
  object->root()->persistent_ = true;
}

// Compares names from the last one upwards and succeeds once the path is used up, so the first
// name need not be a root: "Arm/Hand" also matches Body/Arm/Hand.
static bool matchesPath(const GameObject* o, std::string_view path) {
  // "a/b/c": the object is c, its parent b, and b's parent a.
  while (!path.empty()) {
    size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!o || o->name() != last) return false;
    o = o->parent();
    path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  }
  return true;
}

GameObject* World::find(std::string_view name) const {
  bool isPath = name.find('/') != std::string_view::npos;
  if (isPath && !name.empty() && name[0] == '/') name.remove_prefix(1);
  for (GameObject* o : objects_) {
    // Entries are null between destroyNow and compactLists, while onDestroy handlers may still
    // search.
    if (!o || !o->activeInHierarchy_) continue;
    if (isPath ? matchesPath(o, name) : o->name_ == name) return o;
  }
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (GameObject* o : objects_)
    if (o && o->activeInHierarchy_ && o->tag_ == tag) return o;
  return nullptr;
}

void World::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (GameObject* o : objects_)
    if (o && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
}

void World::roots(std::vector<GameObject*>& out) const {
  for (GameObject* o : objects_)
    if (o && !o->parent_) out.push_back(o);
}

size_t World::objectCount() const {
  return objects_.size() - objectHoles_;
}

Camera* World::mainCamera() const {
  // NOTE: the tag is compared before any component is looked at (the look-up is the costly
  // part, and the pointer asks for the camera at every frame it is down).
  auto usable = [](const GameObject* o) -> Camera* {
    if (!o || !o->activeInHierarchy_) return nullptr;
    Camera* c = o->get<Camera>();
    return c && c->enabled() ? c : nullptr;
  };
  for (GameObject* o : objects_)
    if (o && o->tag_ == "MainCamera")
      if (Camera* c = usable(o)) return c;
  for (GameObject* o : objects_)
    if (Camera* c = usable(o)) return c;
  return nullptr;
}

void World::addScreenTarget(UIImage* image) {
  screenTargets_.emplace_back(image);
}

void World::removeScreenTarget(UIImage* image) {
  std::erase_if(screenTargets_, [image](const Ref<UIImage>& r) { return !r || r.get() == image; });
}

GameObject* World::screenTargetAt(Vec2 point) const {
  GameObject* best = nullptr;
  int32_t bestOrder = 0;
  for (const Ref<UIImage>& r : screenTargets_) {
    UIImage* img = r.get();
    if (!img || !img->raycastTarget || !img->isActiveAndEnabled() || img->fillAmount <= 0) continue;
    if (best && img->sortingOrder < bestOrder) continue;
    if (!layoutUi(img->object(), img->rect, config_.screenSize).contains(point)) continue;
    best = &img->object();
    bestOrder = img->sortingOrder;
  }
  return best;
}

const TextTable& World::texts() const {
  static const TextTable kEmpty;
  return texts_ ? *texts_ : kEmpty;
}

void World::setTexts(std::shared_ptr<const TextTable> table) {
  texts_ = std::move(table);
}

int World::language() const {
  return languageSource_ ? textLanguage(languageSource_(*this)) : 0;
}

// --- components and lifecycle ---

void World::attachComponent(GameObject& o, Component* c) {
  if (o.prototype_) return;
  listComponent(c);
  if (!o.activeInHierarchy_) return;
  if (loadDepth_ > 0) {
    pendingAwake_.push_back(c);
    return;
  }
  awakeComponent(*c);
  if (c->enabled_ && !c->removed_ && o.activeInHierarchy_) enableComponent(*c);
}

void World::awakeComponent(Component& c) {
  if (c.awoken_) return;
  // The flag is set and the start queued before awake runs, so nested activation cannot awaken it
  // twice and components created inside awake start after it.
  c.awoken_ = true;
  pendingStart_.push_back(&c);
  c.awake();
}

// enabledCalled_ pairs the calls: onEnable runs once until a matching onDisable, and a component
// that was never enabled gets no onDisable.
void World::enableComponent(Component& c) {
  if (c.enabledCalled_ || c.removed_ || !c.awoken_) return;
  c.enabledCalled_ = true;
  c.onEnable();
}

void World::disableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.onDisable();
}

void World::onBecameActive(GameObject& o) {
  for (const Component* c : o.components_)
    if (c->listIndex_ >= 0) markInPhases(*c);
  if (loadDepth_ > 0) {
    for (Component* c : o.components_) pendingAwake_.push_back(c);
    return;
  }
  // Components may be added by these calls; index so that the loop sees a stable list.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i];
    if (c->removed_ || !o.activeInHierarchy_) continue;
    awakeComponent(*c);
    if (c->enabled_ && o.activeInHierarchy_) enableComponent(*c);
  }
}

void World::onBecameInactive(GameObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i];
    // Ends routines only; delayed calls made with invoke stay scheduled.
    scheduler_.stopAll(c);
    disableComponent(*c);
  }
  if (pressedObject_ == &o) pressedObject_.reset();
  if (hoveredObject_ == &o) hoveredObject_.reset();
}

void World::beginLoad() {
  ++loadDepth_;
}

void World::endLoad() {
  // Only the outermost endLoad goes on; one without a matching beginLoad does nothing.
  if (loadDepth_ == 0 || --loadDepth_ > 0) return;
  // Creation calls for the whole loaded tree, in creation order, then the enable calls.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    Component* c = pendingAwake_[i];
    if (c->dead_ || c->removed_ || !c->object_->activeInHierarchy_) continue;
    awakeComponent(*c);
    if (c->enabled_ && c->object_->activeInHierarchy_) enableComponent(*c);
  }
  pendingAwake_.clear();
}

void World::runStarts() {
  if (pendingStart_.empty()) return;
  // Start calls may create components that need a start of their own: loop until settled.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (c->dead_ || c->started_ || c->removed_) continue;
    // Disabled or inactive components stay in the list and are tried again next frame.
    if (!c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->start();
  }
  size_t w = 0;
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (c->dead_ || c->started_ || c->removed_) continue;
    pendingStart_[w++] = c;
  }
  pendingStart_.resize(w);
}

template <class F>
void World::forEachPhase(uint32_t phase, F&& call) {
  // Places are visited in creation order. The bits are read afresh after every call, so that a
  // component listed before the pass and made active by an earlier one during it is called in
  // this pass; components listed during the pass are called from the next pass on.
  std::vector<uint64_t>& bits = phaseBits_[std::countr_zero(phase)];
  const size_t n = components_.size();
  const size_t words = (n + 63) / 64;
  const uint64_t epoch = listEpoch_;
  for (size_t w = 0; w < words; ++w) {
    const uint64_t inRange =
        w + 1 < words || n % 64 == 0 ? ~uint64_t(0) : (uint64_t(1) << (n % 64)) - 1;
    uint64_t seen = 0;  // this word's places up to the last one visited
    for (;;) {
      const uint64_t due = bits[w] & inRange & ~seen;
      if (!due) break;
      const int b = std::countr_zero(due);
      const uint64_t bit = uint64_t(1) << b;
      seen |= bit | (bit - 1);
      Component* c = components_[w * 64 + static_cast<size_t>(b)];
      if (!c || !(c->phases_ & phase) || !c->object_->activeInHierarchy_) {
        bits[w] &= ~bit;
        continue;
      }
      if (!c->started_ || !c->enabled_ || c->removed_) continue;
      call(*c);
      if (listEpoch_ != epoch) return;  // the lists were rebuilt (a scene loaded): pass over
    }
  }
}

void World::pointerEvents() {
  bool down = input_.pointerDown(), held = input_.pointerHeld(), up = input_.pointerUp();
  if (!down && !held && !up) return;
  // The interface lies above the stage: an element that takes touches comes first.
  GameObject* over = screenTargetAt(input_.pointerPosition());
  if (!over)
    if (Camera* cam = mainCamera()) {
      Vec3 origin, dir;
      cam->screenRay(input_.pointerPosition(), origin, dir);
      RayHit hit;
      if (physics_.raycast(origin, dir, cam->farClip, hit)) over = hit.object;
    }
  auto send = [](GameObject* o, void (Component::*fn)()) {
    if (!o) return;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i];
      if (c->isActiveAndEnabled()) (c->*fn)();
    }
  };
  if (down) {
    pressedObject_ = over;
    hoveredObject_ = over;
    send(over, &Component::onPointerDown);
  }
  if (held && !down) {
    GameObject* was = hoveredObject_.get();
    if (was && was != over) send(was, &Component::onPointerExit);
    hoveredObject_ = over;
  }
  if (up) {
    GameObject* pressed = pressedObject_.get();
    send(pressed, &Component::onPointerUp);
    if (pressed && pressed == over) send(pressed, &Component::onPointerUpAsButton);
    if (GameObject* was = hoveredObject_.get()) send(was, &Component::onPointerExit);
    pressedObject_.reset();
    hoveredObject_.reset();
  }
}

// --- frames ---

void World::tick(float realDt) {
  time_.frameCount++;
  time_.unscaledDeltaTime = realDt;
  time_.unscaledTime += realDt;
  time_.deltaTime = realDt * time_.timeScale;
  time_.time += time_.deltaTime;
  input_.beginFrame();

  runStarts();
  time_.physicsAccumulator += time_.deltaTime;
  // With ticks of 1/90 s, the first leaves 0.0111 and runs no step; the second reaches 0.0222,
  // runs one and leaves 0.0022. The small tolerance accepts a sum that rounding left just short of
  // a step.
  while (time_.physicsAccumulator + 1e-7 >= kPhysicsStep) {
    time_.physicsAccumulator -= kPhysicsStep;
    time_.inPhysicsStep = true;
    forEachPhase(kPhaseFixedUpdate, [](Component& c) { c.fixedUpdate(); });
    physics_.step();
    // Must come before resumePhysics, since park set the wake count one above the current count.
    time_.physicsStepCount++;
    scheduler_.resumePhysics(time_);
    time_.inPhysicsStep = false;
  }
  if (time_.physicsAccumulator < 0) time_.physicsAccumulator = 0;

  pointerEvents();
  forEachPhase(kPhaseUpdate, [](Component& c) { c.update(); });
  scheduler_.resumeDue(time_);
  scheduler_.runInvokes(time_);
  forEachPhase(kPhaseLateUpdate, [](Component& c) { c.lateUpdate(); });
  endOfFrame();
}

void World::run(int frames, float realDt) {
  for (int i = 0; i < frames; ++i) tick(realDt);
}

void World::runSeconds(float seconds, float realDt) {
  // Rounds to the nearest frame, so a quotient of 49.9999 still gives 50.
  int frames = static_cast<int>(seconds / realDt + 0.5f);
  run(frames, realDt);
}

void World::endOfFrame() {
  // Removed components.
  for (size_t i = 0; i < removeQueue_.size(); ++i) {
    Component* c = removeQueue_[i];
    if (c->dead_) continue;
    disableComponent(*c);
    if (c->awoken_) c->onDestroy();
    scheduler_.forget(c);
  }
  removeQueue_.clear();

  runDestroyQueue();

  if (scenePending_) {
    // Cleared before loading, so a loadScene made while the new scene starts is kept for the next
    // frame's end.
    scenePending_ = false;
    std::string name = std::move(pendingScene_);
    loadSceneNow(name);
    // NOTE: creation calls of the new scene may destroy objects (a second singleton destroys the
    // first); they are gone before the next frame, like any destroy of this frame.
    runDestroyQueue();
  }
}

void World::runDestroyQueue() {
  // Destroy calls made by onDestroy handlers are handled in the same pass.
  bool anyDead = false;
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    GameObject* o = destroyQueue_[i];
    if (resolve(o->id_) != o) continue;  // already gone with its parent
    destroyNow(o);
    anyDead = true;
  }
  destroyQueue_.clear();
  if (anyDead) compactLists(false);
}

void World::compactLists(bool force) {
  // Removes the null entries of a list, telling each kept entry its new place.
  auto squeeze = [](auto& list) {
    size_t w = 0;
    for (auto* x : list)
      if (x) {
        x->listIndex_ = static_cast<int32_t>(w);
        list[w++] = x;
      }
    list.resize(w);
  };
  auto dropDead = [](std::vector<Component*>& list) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const Component* c) { return c->dead_; }),
        list.end());
  };
  // The object and component lists only lose their holes once they make up a quarter of the
  // list: a destroy costs O(1) and the squeeze is paid once per many destroys.
  constexpr size_t kMinHoles = 64;
  if (force || objectHoles_ > std::max(kMinHoles, objects_.size() / 4)) {
    squeeze(objects_);
    objectHoles_ = 0;
  }
  if (force || componentHoles_ > std::max(kMinHoles, components_.size() / 4)) {
    squeeze(components_);
    componentHoles_ = 0;
    // The phase bits stand for places in components_: set again for the new places.
    for (std::vector<uint64_t>& bits : phaseBits_) bits.assign(components_.size() / 64 + 1, 0);
    for (const Component* c : components_)
      if (c->object_->activeInHierarchy_) markInPhases(*c);
    ++listEpoch_;
  }
  // The short lists that may still point into destroyed trees lose those entries now.
  if (force || unstartedDied_) dropDead(pendingStart_);
  unstartedDied_ = false;
  if (!pendingAwake_.empty()) dropDead(pendingAwake_);
  if (!removeQueue_.empty()) dropDead(removeQueue_);
  // Freed trees are deleted only now that no list points into them.
  for (GameObject* o : freed_) deleteTree(o);
  freed_.clear();
}

void World::destroyNow(GameObject* root) {
  std::vector<GameObject*>& tree = scratchTree_;
  tree.clear();
  collectTree(root, tree);
  // Disable calls for what was active, then destroy calls, then forget routines and calls.
  for (GameObject* o : tree)
    if (o->activeInHierarchy_)
      for (size_t i = 0; i < o->components_.size(); ++i) disableComponent(*o->components_[i]);
  for (GameObject* o : tree)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i];
      if (c->awoken_ && !c->dead_) c->onDestroy();
    }
  for (GameObject* o : tree) {
    for (Component* c : o->components_) {
      scheduler_.forget(c);
      if (c->awoken_ && !c->started_) unstartedDied_ = true;  // it may wait in pendingStart_
      c->dead_ = true;
      unlistComponent(c);
    }
    o->activeInHierarchy_ = false;
    releaseSlot(o);
    unlistObject(o);
  }
  if (root->parent_) {
    root->parent_->removeChild(root);
    root->parent_ = nullptr;
  }
  if (pressedObject_.get() == root) pressedObject_.reset();

  if (!templates_.takeBack(root)) freed_.push_back(root);
}

// --- templates and copies ---

Template* World::createTemplate(std::string name) {
  return templates_.create(std::move(name));
}

Template* World::findTemplate(std::string_view name) const {
  return templates_.find(name);
}

GameObject* World::spawn(Template& t, Vec3 position, Quat rotation, GameObject* parent) {
  return templates_.spawn(t, position, rotation, parent);
}

GameObject* World::spawn(Template& t, GameObject* parent) {
  return templates_.spawn(t, parent);
}

GameObject* World::instantiate(GameObject& original, GameObject* parent) {
  return templates_.instantiate(original, parent);
}

void World::reserveCopies(Template& t, size_t count) {
  templates_.reserveCopies(t, count);
}
void World::claimCopies(Template& t, size_t count) {
  templates_.claimCopies(t, count);
}

// --- scenes ---

void World::registerScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool World::hasScene(std::string_view name) const {
  return scenes_.count(std::string(name)) != 0;
}

std::vector<std::string> World::sceneNames() const {
  std::vector<std::string> out;
  for (auto& [k, v] : scenes_) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

// Only records the request; the change happens in endOfFrame. The last valid name in a frame wins,
// and an unknown one leaves an earlier request standing.
void World::loadScene(std::string_view name) {
  if (!hasScene(name)) {
    log("unknown scene \"" + std::string(name) + "\": staying in \"" + activeScene_ + "\"");
    return;
  }
  pendingScene_ = std::string(name);
  scenePending_ = true;
}

void World::unloadScene() {
  std::vector<GameObject*> rootsNow;
  roots(rootsNow);
  for (GameObject* o : rootsNow)
    if (!o->persistent_ && resolve(o->id_) == o) destroyNow(o);
  compactLists(true);
  pressedObject_.reset();
  hoveredObject_.reset();
}

void World::restartClock() {
  const Time before = time_;
  time_ = Time{};
  scheduler_.rebase(before, time_);
}

bool World::loadSceneNow(std::string_view name) {
  auto it = scenes_.find(std::string(name));
  if (it == scenes_.end()) {
    log("unknown scene \"" + std::string(name) + "\": staying in \"" + activeScene_ + "\"");
    return false;
  }
  SceneBuilder builder = it->second;  // a builder may register scenes
  unloadScene();
  input_.forgetPress();
  if (freshStart_ && freshStart_(name)) {
    random_.reseed(config_.seed);
    restartClock();
  }
  activeScene_ = std::string(name);
  ++sceneLoads_;
  beginLoad();
  builder(*this);
  endLoad();
  // Before play: every template's pool holds as many copies as were ever in play at once.
  templates_.refillPools(components_);
  return true;
}

// --- state hash ---

uint64_t World::stateHash(bool withFields) const {
  uint64_t h = 1469598103934665603ull;
  for (GameObject* o : objects_) {
    if (!o || o->presentationOnly()) continue;
    h = fnv(h, o->name_.data(), o->name_.size());
    uint8_t flags = (o->activeSelf_ ? 1 : 0) | (o->activeInHierarchy_ ? 2 : 0);
    h = fnv(h, &flags, 1);
    h = fnv(h, &o->localPosition_, sizeof(Vec3));
    h = fnv(h, &o->localRotation_, sizeof(Quat));
    h = fnv(h, &o->localScale_, sizeof(Vec3));
    if (withFields && fieldHasher_)
      for (Component* c : o->components_)
        if (!c->removed_) h = fieldHasher_(*c, h);
  }
  h = fnv(h, &time_.timeScale, sizeof(float));
  return h;
}

}  // namespace sky
