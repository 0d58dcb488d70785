// Contact detection between volumes, once per physics step, and ray casts.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace sky {

class World;
class GameObject;

/// Result of a ray cast.
struct RayHit {
  GameObject* object = nullptr;
  Collider* collider = nullptr;
  float distance = 0;
  Vec3 point{0};
};

/// Layers are 0..31; a mask has bit n for layer n.
inline constexpr uint32_t kAllLayers = 0xffffffffu;

/// Finds the volumes that touch at each physics step and reports entry and exit once per pair.
///
/// A volume that is disabled, or whose object is deactivated or destroyed, leaves all of its pairs
/// silently (no exit call); enabled again while touching, it enters them again.
class Physics {
 public:
  explicit Physics(World& world);

  /// Whether volumes on layers a and b can touch (all pairs can by default).
  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const { return (matrix_[a & 31] >> (b & 31)) & 1u; }

  /// Computes this step's touching pairs and calls the entry and exit handlers.
  void step();

  /// Nearest volume hit by a ray (direction need not be unit) within maxDistance.
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit,
               uint32_t layerMask = kAllLayers) const;
  /// Volumes overlapping a sphere.
  void overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out,
                     uint32_t layerMask = kAllLayers) const;

  /// Pairs touching after the last step.
  size_t pairCount() const { return pairs_.size(); }
  size_t volumeCount() const { return volumes_.size(); }

  // Called by Collider when it is enabled or disabled on an active object.
  void addVolume(Collider* c);
  void removeVolume(Collider* c);

 private:
  struct Proxy {
    Collider* collider;
    uint32_t serial;  // creation order, for stable ordering
    Aabb box;
  };
  struct Pair {
    uint64_t key;  // lower serial << 32 | higher serial
    Collider* a;   // lower serial
    Collider* b;
    bool operator<(const Pair& o) const { return key < o.key; }
  };
  void computePairs(std::vector<Pair>& out);
  static bool narrow(const Collider& a, const Collider& b);
  void dispatch(Collider* a, Collider* b, bool enter);

  World& world_;
  uint32_t matrix_[32];
  std::vector<Proxy> volumes_;
  std::vector<Pair> pairs_;      // touching after the last step, sorted by key
  std::vector<Pair> current_;    // scratch
  std::vector<uint32_t> order_;  // scratch: volume indices sorted by min x
  std::vector<Pair> enters_, exits_;  // scratch
  uint32_t nextSerial_ = 1;
  bool init_ = false;
  friend class Collider;

 public:
  /// Serial number the physics system gave a volume (0 when not enabled).
  uint32_t serialOf(const Collider* c) const;
};

}  // namespace sky
