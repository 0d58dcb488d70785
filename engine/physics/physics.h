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
  /// Volumes whose bounds as of the last step overlap `region`: a cheap look at what is near, for
  /// tools that scan the scene each frame (nothing is placed; a volume that moved since the last
  /// step is seen where it was then).
  void nearby(const Aabb& region, std::vector<Collider*>& out,
              uint32_t layerMask = kAllLayers) const;

  /// Pairs touching after the last step (a volume removed since then leaves its pairs at the next
  /// step).
  size_t pairCount() const { return pairs_.size(); }
  size_t volumeCount() const { return volumes_.size(); }

  // Called by Collider when it is enabled or disabled on an active object.
  void addVolume(Collider* c);
  void removeVolume(Collider* c);

 private:
  struct Proxy {
    Collider* collider;
    const GameObject* object;  // the collider's, read beside it rather than through it
    uint32_t serial;           // creation order, for stable ordering
    bool sphere;               // a volume's shape never changes
    Aabb box;
  };
  /// A volume's world placement, computed once per step for the exact tests.
  struct Shape {
    Vec3 center;
    Vec3 half;  // a sphere: its radius in all three
    const GameObject* object;
    bool sphere;
    bool aligned;  // a box with the world's axes
  };
  /// A turned box's axes (unit), kept beside the shapes: most volumes do not turn.
  struct Axes {
    Vec3 v[3];
  };
  struct Pair {
    uint64_t key;  // lower serial << 32 | higher serial
    Collider* a;   // lower serial
    Collider* b;
    bool operator<(const Pair& o) const { return key < o.key; }
  };
  /// A volume's bounds along the grid's two axes.
  struct Flat {
    float u0, v0, u1, v1;
    bool overlaps(const Flat& o) const {
      return u0 <= o.u1 && u1 >= o.u0 && v0 <= o.v1 && v1 >= o.v0;
    }
  };
  /// One held volume's entry in a grid cell, with its bounds and its lowest cell.
  struct CellEntry {
    Flat box;
    uint32_t volume;  // index in volumes_
    int32_t i0, j0;
    int32_t i;  // the cell's column
  };
  /// The cells a held volume covers.
  struct Span {
    uint32_t volume;
    int32_t i0, i1, j0, j1;
  };
  void computePairs(std::vector<Pair>& out);
  void placeVolume(size_t i);
  Flat flatOf(const Aabb& b) const;
  /// Pairs between the volumes of `a` and `b` (the same list: pairs within it).
  void pairsBetween(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                    std::vector<Pair>& out);
  void buildGrid(const std::vector<uint32_t>& group);
  int32_t cellU(float u) const;
  int32_t cellV(float v) const;
  void test(uint32_t p, uint32_t q, std::vector<Pair>& out);
  void sortPairs(std::vector<Pair>& pairs);
  /// Exact test of two shapes; `aa` and `ab` are their box axes.
  static bool narrow(const Shape& a, const Vec3* aa, const Shape& b, const Vec3* ab);
  void dispatch(Collider* a, Collider* b, bool enter);
  /// False when a ray (unit direction) surely misses the volume of a root object.
  static bool mayMeetRay(const Proxy& p, Vec3 origin, Vec3 dir);

  World& world_;
  uint32_t matrix_[32];
  std::vector<Proxy> volumes_;
  std::vector<Pair> pairs_;    // touching after the last step, sorted by key
  std::vector<Pair> current_;  // scratch
  std::vector<Pair> sortScratch_;
  std::vector<Shape> shapes_;  // per volume, refreshed at each step
  std::vector<Axes> axes_;     // per volume, refreshed at each step for boxes that are turned
  std::vector<Flat> flat_;     // per volume, refreshed at each step

  // Broadphase scratch, kept between steps so that steady play does not allocate. Volumes are
  // grouped by layer; each pair of groups whose layers touch is tested through a uniform grid
  // over the two widest world axes, built from the smaller group.
  std::vector<uint32_t> layerGroups_[32];
  int axisU_ = 0, axisV_ = 1;
  float originU_ = 0, originV_ = 0;  // lower corner of cell (0, 0)
  float invCell_ = 1;
  int32_t gridW_ = 0, gridH_ = 0;
  std::vector<CellEntry> cells_;      // grid entries, cell by cell
  std::vector<uint32_t> cellStart_;   // cell c's entries: [cellStart_[c], cellStart_[c+1])
  std::vector<Span> spans_;           // held volumes in the grid
  std::vector<uint32_t> oversize_;    // held volumes too large for the grid: tested directly
  std::vector<uint8_t> isOversize_;   // per volume, valid for the held group
  std::vector<Pair> enters_, exits_;  // scratch
  std::vector<uint32_t> retired_;     // serials of volumes removed since the last step
  std::vector<uint32_t> retiredNow_;  // scratch: those of this step, sorted
  uint32_t nextSerial_ = 1;
  friend class Collider;

 public:
  /// Serial number the physics system gave a volume (0 when not enabled).
  uint32_t serialOf(const Collider* c) const;
};

}  // namespace sky
