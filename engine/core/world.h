// The world: every object of the running scene, the clock, input, contacts, scenes and the
// platform services; its templates and pools are a unit of their own (templates.h). One tick of
// `tick()` is one frame; see docs/architecture.md for its order.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/display/render_settings.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"

namespace sky {

class Camera;
class TextTable;
class UIImage;

/// Builds a scene into the world (objects created by code or loaded from data).
using SceneBuilder = std::function<void(World&)>;

struct WorldConfig {
  uint64_t seed = 1;
  /// Data folder of the app (profile, settings, local services). Empty: a temporary folder.
  std::string dataDir;
  /// Screen size in pixels that cameras and pointer positions refer to.
  Vec2 screenSize{584, 1200};
};

class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Objects.
  /// Creates an active object (its components' creation calls run as they are added).
  GameObject* create(std::string name, GameObject* parent = nullptr);
  /// Destroys the object and its children at the end of the frame.
  void destroy(GameObject* object);
  /// Removes one component at the end of the frame.
  void destroy(Component* component);
  /// Keeps a root object (and its children) across scene loads.
  void keepAcrossScenes(GameObject* object);
  /// Active object by name (or "parent/child" path), or nullptr.
  GameObject* find(std::string_view name) const;
  /// First active object with the tag, or nullptr.
  GameObject* findWithTag(std::string_view tag) const;
  void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  /// First active, enabled component of class T in the scene.
  template <class T>
  T* findObjectOfType() const {
    for (GameObject* o : objects_)
      if (o && o->activeInHierarchy())
        if (T* t = o->get<T>(); t && t->enabled()) return t;
    return nullptr;
  }
  /// The object behind an id, or nullptr when it is gone.
  GameObject* resolve(ObjectId id) const;
  /// Root objects of the scene (persistent ones included), in creation order.
  void roots(std::vector<GameObject*>& out) const;
  /// Every live scene object, in creation order (entries may be null; skip them).
  const std::vector<GameObject*>& objects() const { return objects_; }

  // Templates.
  /// A new empty template; build its description under `root()`.
  Template* createTemplate(std::string name);
  Template* findTemplate(std::string_view name) const;
  /// Spawns a copy "NAME(Clone)" at a world placement, optionally as a child of `parent`.
  GameObject* spawn(Template& t, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  /// Spawns a copy as a child of `parent` keeping the template's local placement.
  GameObject* spawn(Template& t, GameObject* parent);
  /// Makes a copy of a scene object (or a template root), named "NAME(Clone)".
  GameObject* instantiate(GameObject& original, GameObject* parent = nullptr);
  /// Builds copies of the template ahead of play until its pool holds `count` (at most 4096),
  /// so that as many spawns reuse them instead of building. Pools are also filled on their own:
  /// a template that declares its copies (Pooled) gets them once the loaded scene or the first
  /// copy of another template refers to it, and each scene load tops every pool up to the most
  /// copies of its template that were ever in play at once.
  void reserveCopies(Template& t, size_t count);
  /// While a scene loads: `count` copies that one behaviour will spawn, beside what others claim.
  void claimCopies(Template& t, size_t count);

  // Frames.
  /// Runs one frame of `realDt` seconds of real time (normally the 1/90 s tick).
  void tick(float realDt = kFrameTick);
  /// Runs `frames` ticks.
  void run(int frames, float realDt = kFrameTick);
  /// Runs ticks until `seconds` of real time have passed.
  void runSeconds(float seconds, float realDt = kFrameTick);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  float timeScale() const { return time_.timeScale; }
  void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }

  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Physics& physics() { return physics_; }
  const Physics& physics() const { return physics_; }
  Random& random() { return random_; }
  Platform& platform() { return platform_; }
  RenderSettings& render() { return render_; }
  Scheduler& scheduler() { return scheduler_; }
  Vec2 screenSize() const { return config_.screenSize; }
  void setScreenSize(Vec2 s) { config_.screenSize = s; }

  /// The camera that draws the stage: the first active camera tagged "MainCamera", else the first.
  Camera* mainCamera() const;

  /// Interface images that may take touches register here while enabled (UIImage does it).
  void addScreenTarget(UIImage* image);
  void removeScreenTarget(UIImage* image);
  /// The object of the topmost enabled interface image that takes touches at a screen point
  /// (highest sorting order, then the latest enabled), or nullptr.
  GameObject* screenTargetAt(Vec2 point) const;

  // Texts.
  /// The text table of the content (an empty table until the content sets one).
  const TextTable& texts() const;
  void setTexts(std::shared_ptr<const TextTable> table);
  /// Where the current language comes from (the game reads its profile); without a source the
  /// language is 0.
  using LanguageSource = int (*)(const World&);
  void setLanguageSource(LanguageSource source) { languageSource_ = source; }
  /// The language texts are shown in now (0 .. 4).
  int language() const;

  // Scenes.
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  std::vector<std::string> sceneNames() const;
  /// Loads a registered scene at the end of this frame. An unknown name is logged and ignored.
  void loadScene(std::string_view name);
  /// Loads a registered scene now (between frames, e.g. at start-up); false when unknown.
  bool loadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }
  /// Scenes that start afresh: each load of one restarts the random source from the world's seed
  /// and the clock from zero (what waits keeps the time it has left), so that the scene plays the
  /// same whatever the world did before (a stage retried after others, or flown in a new world).
  using SceneFilter = bool (*)(std::string_view name);
  void setFreshStartScenes(SceneFilter which) { freshStart_ = which; }
  uint64_t seed() const { return config_.seed; }
  /// Scene loads so far (a scene loaded again, as a retried stage, counts anew).
  uint64_t sceneLoadCount() const { return sceneLoads_; }
  /// True while a scene builder runs: creation calls wait until the whole scene exists.
  bool loading() const { return loadDepth_ > 0; }
  /// Defers creation calls of new objects until endLoad (used by scene builders and loaders).
  void beginLoad();
  void endLoad();

  /// The registered persistent instance of class T (see Singleton in docs), or nullptr.
  template <class T>
  T* instance() const {
    auto it = instances_.find(T::kTypeName);
    return it == instances_.end() ? nullptr : static_cast<T*>(it->second.getBase());
  }
  template <class T>
  void setInstance(T* c) {
    instances_[T::kTypeName] = Ref<Component>(c);
  }

  /// Hash of every scene object's name, active flag and transform (and, when `withFields`, the
  /// field values), for checking that two runs reached the same state. Objects marked
  /// presentation only (GameObject::setPresentationOnly) are left out.
  uint64_t stateHash(bool withFields = false) const;
  /// Optional hook that adds field values to the state hash (installed by the content layer).
  using FieldHasher = uint64_t (*)(const Component&, uint64_t seed);
  void setFieldHasher(FieldHasher h) { fieldHasher_ = h; }

  /// Log line to the platform log.
  void log(std::string_view line) { platform_.log().write(line); }

  /// Number of live scene objects.
  size_t objectCount() const;
  /// Copies that have been recycled since the world started.
  size_t recycledCount() const { return templates_.recycledCount(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Collider;
  friend class TemplateCatalogue;

  GameObject* allocate(std::string name, bool prototype);
  void assignSlot(GameObject* o);
  void releaseSlot(GameObject* o);
  void attachComponent(GameObject& o, Component* c);
  void onBecameActive(GameObject& o);
  void onBecameInactive(GameObject& o);
  void awakeComponent(Component& c);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void runStarts();
  template <class F>
  void forEachPhase(uint32_t phase, F&& call);
  void pointerEvents();
  void endOfFrame();
  void runDestroyQueue();
  void destroyNow(GameObject* root);
  void compactLists(bool force);
  void listObject(GameObject* o);
  void unlistObject(GameObject* o);
  void listComponent(Component* c);
  void unlistComponent(Component* c);
  void markInPhases(const Component& c);
  void destroyTree(GameObject* o);
  void deleteTree(GameObject* o);
  void unloadScene();
  void restartClock();

  WorldConfig config_;
  Time time_;
  Input input_;
  Random random_;
  Platform platform_;
  RenderSettings render_;
  Scheduler scheduler_;
  Physics physics_;

  struct Slot {
    GameObject* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  // Scene objects and components in creation order. A destroyed entry becomes null at once (each
  // knows its place); the holes are squeezed out once there are many of them.
  std::vector<GameObject*> objects_;
  std::vector<Component*> components_;
  size_t objectHoles_ = 0, componentHoles_ = 0;
  // Per phase (update, fixed update, late update), one bit per place in components_: set for a
  // component that may take part in the phase. A pass clears the bits of components that are
  // gone, have left the phase or lie on an inactive object; an object that becomes active sets
  // its components' bits again. Most listed components are spare copies on inactive objects, so
  // a pass skips them 64 at a time.
  static constexpr int kPhaseCount = 3;
  std::vector<uint64_t> phaseBits_[kPhaseCount];
  uint64_t listEpoch_ = 0;                // bumped when components_ is squeezed
  bool unstartedDied_ = false;            // a destroyed component may still wait in pendingStart_
  std::vector<Component*> pendingStart_;  // awoken, not yet started
  std::vector<Component*> pendingAwake_;  // created while loading
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> removeQueue_;
  std::unordered_map<std::string, SceneBuilder> scenes_;
  std::map<std::string, Ref<Component>, std::less<>> instances_;
  std::string activeScene_;
  std::string pendingScene_;
  bool scenePending_ = false;
  int loadDepth_ = 0;
  bool compactObjects_ = false;
  FieldHasher fieldHasher_ = nullptr;
  std::shared_ptr<const TextTable> texts_;
  std::vector<Ref<UIImage>> screenTargets_;
  LanguageSource languageSource_ = nullptr;
  SceneFilter freshStart_ = nullptr;
  uint64_t sceneLoads_ = 0;
  bool ownsDataDir_ = false;
  std::vector<GameObject*> freed_;  // destroyed trees, deleted once the lists are compacted
  std::vector<GameObject*> scratchTree_;
  ObjRef pressedObject_;  // object the pointer went down over
  ObjRef hoveredObject_;  // object under the held pointer
  // Last, so that it goes first: template trees are deleted while the rest of the world stands.
  TemplateCatalogue templates_;
};

}  // namespace sky
