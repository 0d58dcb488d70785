// Templates and their pools: stored object descriptions, the copies spawned from them
// ("NAME(Clone)"), and the destroyed copies each template keeps for reuse. The world owns one
// catalogue and reaches it through its spawning and scene-loading calls (docs/architecture.md,
// Objects and references).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace sky {

class GameObject;
class World;

/// A stored object description from which copies are spawned ("NAME(Clone)").
class Template {
 public:
  const std::string& name() const { return name_; }
  /// The template's root object (inactive, outside the scene, never called).
  GameObject* root() const { return root_; }
  /// Copies ready to be spawned without building new ones.
  size_t pooled() const { return pool_.size(); }
  /// Copies in play now, and the most that have been in play at once.
  size_t inPlay() const { return inPlay_; }
  size_t peak() const { return peak_; }

 private:
  friend class TemplateCatalogue;
  std::string name_;
  GameObject* root_ = nullptr;
  std::vector<GameObject*> pool_;  // destroyed (or never used) copies kept for reuse
  size_t inPlay_ = 0;
  size_t peak_ = 0;
  bool declaredFilled_ = false;      // its declared pool (Pooled) was filled
  bool referencesPrepared_ = false;  // the templates it refers to were filled
  size_t claimed_ = 0;               // copies claimed during the scene load under way
};

/// Put on a template's root, declares how many copies of it may be in play at once: each scene
/// load fills the template's pool to that many before play, so spawning them in play reuses
/// copies instead of building new ones. Inert otherwise.
class Pooled : public Component {
  SKY_COMPONENT(Pooled, "Pooled")
 public:
  int32_t copies = 0;
  void fields(FieldVisitor& v) override { v.field("copies", copies, FieldRange{0, 4096}); }
};

/// The templates of a world, their copies and pools.
class TemplateCatalogue {
 public:
  explicit TemplateCatalogue(World& world);
  ~TemplateCatalogue();
  TemplateCatalogue(const TemplateCatalogue&) = delete;
  TemplateCatalogue& operator=(const TemplateCatalogue&) = delete;

  /// A new empty template; build its description under `root()`.
  Template* create(std::string name);
  Template* find(std::string_view name) const;
  /// Spawns a copy "NAME(Clone)" at a world placement, optionally as a child of `parent`.
  GameObject* spawn(Template& t, Vec3 position, Quat rotation, GameObject* parent);
  /// Spawns a copy as a child of `parent` keeping the template's local placement.
  GameObject* spawn(Template& t, GameObject* parent);
  /// Makes a copy of a scene object (or a template root), named "NAME(Clone)".
  GameObject* instantiate(GameObject& original, GameObject* parent);
  /// Builds copies of the template ahead of play until its pool holds `count` (at most 4096);
  /// as at its first copy, the template and the templates it refers to get their declared pools.
  void reserveCopies(Template& t, size_t count);
  /// While a scene loads (a creation call): `count` copies that one behaviour will spawn. The
  /// claims of one load add up (two spawners of one template get a pool for both), and a later
  /// load's claims are met by the copies the earlier play returned.
  void claimCopies(Template& t, size_t count);
  /// Before play: the templates the scene's components refer to get their declared pools, and
  /// every pool is topped up to the most copies of its template that were ever in play at once.
  void refillPools(const std::vector<Component*>& sceneComponents);
  /// A destroyed copy: back into its template's pool when its shape is unchanged (true), else
  /// false and the caller frees it.
  bool takeBack(GameObject* root);
  /// Copies that have been recycled since the world started.
  size_t recycledCount() const { return recycled_; }

 private:
  using CopyMap = std::vector<std::pair<const GameObject*, GameObject*>>;
  GameObject* buildSpare(const GameObject& src, GameObject* parent);
  void topUp(Template& t, size_t count);
  void fillDeclared(Template& t);
  void prepareReferences(Template& t);
  bool sameShape(const GameObject& a, const GameObject& b) const;
  GameObject* cloneTree(const GameObject& src, GameObject* parent, CopyMap& map);
  void reviveTree(GameObject& copy, const GameObject& proto, CopyMap& map);
  void remapRefs(const CopyMap& map);
  GameObject* makeCopy(const GameObject& src, Template* t);
  void place(GameObject* root, GameObject* parent);

  World& world_;
  std::vector<std::unique_ptr<Template>> templates_;
  size_t recycled_ = 0;
  CopyMap scratchMap_;
};

}  // namespace sky
