#include "engine/core/templates.h"

#include <algorithm>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace sky {

namespace {

constexpr size_t kMaxPooledCopies = 4096;

using CopyMap = std::vector<std::pair<const GameObject*, GameObject*>>;

GameObject* mapped(const CopyMap& map, const GameObject* src) {
  for (auto& [from, to] : map)
    if (from == src) return to;
  return nullptr;
}

// Rewrites references that point into a copied tree so that they point into the copy.
class RefRemapper : public ReferenceVisitor {
 public:
  explicit RefRemapper(const CopyMap& map) : map_(map) {}
  void field(const char*, ObjRef& v) override {
    if (GameObject* to = mapped(map_, v.get())) v = ObjRef(to);
  }
  void field(const char*, ComponentRefBase& v) override {
    Component* c = v.getBase();
    if (!c) return;
    GameObject* to = mapped(map_, &c->object());
    if (!to) return;
    const auto& from = c->object().components();
    auto it = std::find(from.begin(), from.end(), c);
    size_t i = static_cast<size_t>(it - from.begin());
    if (i < to->components().size()) v.assign(to->components()[i]);
  }

 private:
  const CopyMap& map_;
};

void collectTree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (GameObject* c : o->children()) collectTree(c, out);
}

}  // namespace

TemplateCatalogue::TemplateCatalogue(World& world) : world_(world) {
  scratchMap_.reserve(256);
}

TemplateCatalogue::~TemplateCatalogue() {
  for (auto& t : templates_) {
    for (GameObject* p : t->pool_) world_.deleteTree(p);
    world_.deleteTree(t->root_);
  }
}

bool TemplateCatalogue::takeBack(GameObject* root) {
  Template* t = root->sourceTemplate_;
  if (t) --t->inPlay_;
  if (t && t->pool_.size() < kMaxPooledCopies && sameShape(*root, *t->root_)) {
    root->pooled_ = true;
    t->pool_.push_back(root);
    return true;
  }
  return false;
}

bool TemplateCatalogue::sameShape(const GameObject& a, const GameObject& b) const {
  if (a.components_.size() != b.components_.size() || a.children_.size() != b.children_.size())
    return false;
  for (size_t i = 0; i < a.components_.size(); ++i)
    if (a.components_[i]->removed_ ||
        std::strcmp(a.components_[i]->typeName(), b.components_[i]->typeName()) != 0)
      return false;
  for (size_t i = 0; i < a.children_.size(); ++i)
    if (!sameShape(*a.children_[i], *b.children_[i])) return false;
  return true;
}

Template* TemplateCatalogue::create(std::string name) {
  auto t = std::make_unique<Template>();
  t->name_ = name;
  t->root_ = world_.allocate(std::move(name), true);
  templates_.push_back(std::move(t));
  return templates_.back().get();
}

Template* TemplateCatalogue::find(std::string_view name) const {
  for (const auto& t : templates_)
    if (t->name_ == name) return t.get();
  return nullptr;
}

GameObject* TemplateCatalogue::cloneTree(const GameObject& src, GameObject* parent, CopyMap& map) {
  GameObject* o = world_.allocate(src.name_, false);
  o->tag_ = src.tag_;
  o->layer_ = src.layer_;
  o->activeSelf_ = src.activeSelf_;
  o->localPosition_ = src.localPosition_;
  o->localRotation_ = src.localRotation_;
  o->localScale_ = src.localScale_;
  o->presentationOnly_ = src.presentationOnly_;
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  }
  map.emplace_back(&src, o);
  for (Component* c : src.components_) {
    if (c->removed_) continue;
    Component* copy = c->clone().release();
    copy->object_ = o;
    copy->world_ = &world_;
    o->components_.push_back(copy);
    world_.listComponent(copy);
    copy->prepare();
  }
  for (GameObject* c : src.children_) cloneTree(*c, o, map);
  return o;
}

GameObject* TemplateCatalogue::buildSpare(const GameObject& src, GameObject* parent) {
  // Outside the scene: no slot, in no list, never called; reviveTree brings it into play.
  auto* o = new GameObject(world_, ObjectId{}, src.name_);
  o->pooled_ = true;
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  }
  for (Component* c : src.components_) {
    if (c->removed_) continue;
    Component* copy = c->clone().release();
    copy->object_ = o;
    copy->world_ = &world_;
    o->components_.push_back(copy);
    copy->prepare();
  }
  for (GameObject* c : src.children_) buildSpare(*c, o);
  return o;
}

void TemplateCatalogue::reserveCopies(Template& t, size_t count) {
  // Copies are expected in play: so are what they spawn, as at the first copy.
  prepareReferences(t);
  fillDeclared(t);
  topUp(t, count);
}

void TemplateCatalogue::claimCopies(Template& t, size_t count) {
  t.claimed_ += count;
  reserveCopies(t, t.claimed_);
}

void TemplateCatalogue::topUp(Template& t, size_t count) {
  count = std::min(count, kMaxPooledCopies);
  while (t.pool_.size() < count) {
    GameObject* spare = buildSpare(*t.root_, nullptr);
    if (!sameShape(*spare, *t.root_)) {  // a description with removed parts is never pooled
      world_.deleteTree(spare);
      return;
    }
    // NOTE: named as a copy from the start, so that reviving it reuses the name's buffer.
    spare->name_.append("(Clone)");
    t.pool_.push_back(spare);
  }
}

namespace {
// Calls `use` with every template that the components of `objects` refer to.
template <class F>
class TemplateFinder : public ReferenceVisitor {
 public:
  explicit TemplateFinder(F& use) : use_(use) {}
  void field(const char*, TemplateRef& v) override {
    if (Template* t = v.get()) use_(*t);
  }

 private:
  F& use_;
};

template <class F>
void forEachReferencedTemplate(Component& c, F&& use) {
  TemplateFinder<F> finder(use);
  c.fields(finder);
}
}  // namespace

void TemplateCatalogue::fillDeclared(Template& t) {
  if (t.declaredFilled_) return;
  t.declaredFilled_ = true;
  const Pooled* p = t.root_->get<Pooled>();
  if (!p) return;
  if (static_cast<size_t>(std::max(p->copies, 0)) > t.inPlay_)
    topUp(t, static_cast<size_t>(p->copies) - t.inPlay_);
  // Copies of it are expected in play: so are what they spawn (a pickup's flash).
  prepareReferences(t);
}

void TemplateCatalogue::prepareReferences(Template& t) {
  // What copies of this template can spawn gets its declared pool now, before they do.
  if (t.referencesPrepared_) return;
  t.referencesPrepared_ = true;
  // NOTE: a list of its own, as filling a referenced template may walk that one's tree in turn.
  std::vector<GameObject*> tree;
  collectTree(t.root_, tree);
  for (GameObject* o : tree)
    for (Component* c : o->components_)
      forEachReferencedTemplate(*c, [this](Template& r) { fillDeclared(r); });
}

void TemplateCatalogue::refillPools(const std::vector<Component*>& sceneComponents) {
  // Templates the scene's components refer to are filled to what they declare; every pool is
  // topped up to the most copies that were ever in play at once.
  for (Component* c : sceneComponents)
    if (c) forEachReferencedTemplate(*c, [this](Template& r) { fillDeclared(r); });
  for (auto& t : templates_) {
    if (t->peak_ > t->inPlay_) topUp(*t, t->peak_ - t->inPlay_);
    t->claimed_ = 0;
  }
}

void TemplateCatalogue::remapRefs(const CopyMap& map) {
  RefRemapper remap(map);
  for (auto& [from, to] : map)
    for (Component* c : to->components_) c->fields(remap);
}

void TemplateCatalogue::reviveTree(GameObject& copy, const GameObject& proto, CopyMap& map) {
  world_.assignSlot(&copy);
  world_.listObject(&copy);
  copy.name_ = proto.name_;
  copy.tag_ = proto.tag_;
  copy.layer_ = proto.layer_;
  copy.activeSelf_ = proto.activeSelf_;
  copy.activeInHierarchy_ = false;
  copy.destroyPending_ = false;
  copy.pooled_ = false;
  copy.persistent_ = false;
  copy.localPosition_ = proto.localPosition_;
  copy.localRotation_ = proto.localRotation_;
  copy.localScale_ = proto.localScale_;
  copy.worldDirty_ = true;
  map.emplace_back(&proto, &copy);
  for (size_t i = 0; i < copy.components_.size(); ++i) {
    Component* c = copy.components_[i];
    c->copyFrom(*proto.components_[i]);
    c->phases_ = kPhaseUpdate | kPhaseFixedUpdate | kPhaseLateUpdate;
    c->awoken_ = c->started_ = c->enabledCalled_ = c->removed_ = c->dead_ = false;
    world_.listComponent(c);
  }
  for (size_t i = 0; i < copy.children_.size(); ++i)
    reviveTree(*copy.children_[i], *proto.children_[i], map);
}

GameObject* TemplateCatalogue::makeCopy(const GameObject& src, Template* t) {
  CopyMap& map = scratchMap_;
  map.clear();
  GameObject* root = nullptr;
  if (t) {
    // The first copy of a template fills the declared pools of what it can spawn (a craft its
    // shots) and of itself.
    prepareReferences(*t);
    fillDeclared(*t);
  }
  if (t && !t->pool_.empty()) {
    root = t->pool_.back();
    t->pool_.pop_back();
    ++recycled_;
    reviveTree(*root, src, map);
  } else {
    root = cloneTree(src, nullptr, map);
  }
  root->sourceTemplate_ = t;
  if (t) t->peak_ = std::max(t->peak_, ++t->inPlay_);
  // NOTE: built in place so that a recycled copy reuses its name's buffer (no allocation).
  root->name_.assign(src.name_);
  root->name_.append("(Clone)");
  remapRefs(map);
  return root;
}

void TemplateCatalogue::place(GameObject* root, GameObject* parent) {
  if (parent) {
    root->parent_ = parent;
    parent->children_.push_back(root);
    if (parent->prototype_) {
      // A copy placed inside a template description becomes part of it.
      std::vector<GameObject*> tree;
      collectTree(root, tree);
      for (GameObject* o : tree) {
        o->prototype_ = true;
        world_.unlistObject(o);
        for (Component* c : o->components_) world_.unlistComponent(c);
      }
      if (root->sourceTemplate_) --root->sourceTemplate_->inPlay_;
      root->sourceTemplate_ = nullptr;
      return;
    }
  }
  root->markDirty();
  root->propagateActive(parent ? parent->activeInHierarchy_ : true);
}

GameObject* TemplateCatalogue::spawn(Template& t, Vec3 position, Quat rotation,
                                     GameObject* parent) {
  GameObject* root = makeCopy(*t.root_, &t);
  if (parent) {
    root->parent_ = parent;
    parent->children_.push_back(root);
    root->markDirty();
    root->setPosition(position);
    root->setRotation(rotation);
    root->parent_ = nullptr;
    parent->removeChild(root);
  } else {
    root->localPosition_ = position;
    root->localRotation_ = glm::normalize(rotation);
  }
  place(root, parent);
  return root;
}

GameObject* TemplateCatalogue::spawn(Template& t, GameObject* parent) {
  GameObject* root = makeCopy(*t.root_, &t);
  place(root, parent);
  return root;
}

GameObject* TemplateCatalogue::instantiate(GameObject& original, GameObject* parent) {
  GameObject* root = makeCopy(original, nullptr);
  if (!parent) {
    root->localPosition_ = original.position();
    root->localRotation_ = original.rotation();
    root->localScale_ = original.lossyScale();
  }
  place(root, parent);
  return root;
}

}  // namespace sky
