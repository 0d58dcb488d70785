#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace sky {

Physics::Physics(World& world) : world_(world) {
  for (uint32_t& row : matrix_) row = 0xffffffffu;
}

void Physics::setLayersCollide(int a, int b, bool collide) {
  a &= 31;
  b &= 31;
  if (collide) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
}

void Physics::addVolume(Collider* c) {
  if (c->proxy_ >= 0) return;
  c->proxy_ = static_cast<int32_t>(volumes_.size());
  volumes_.push_back(Proxy{c, nextSerial_++, c->worldBounds()});
}

void Physics::removeVolume(Collider* c) {
  if (c->proxy_ < 0) return;
  size_t i = static_cast<size_t>(c->proxy_);
  c->proxy_ = -1;
  if (i != volumes_.size() - 1) {
    volumes_[i] = volumes_.back();
    volumes_[i].collider->proxy_ = static_cast<int32_t>(i);
  }
  volumes_.pop_back();
  // Its pairs end silently.
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [c](const Pair& p) { return p.a == c || p.b == c; }),
               pairs_.end());
}

uint32_t Physics::serialOf(const Collider* c) const {
  return c->proxy_ >= 0 ? volumes_[static_cast<size_t>(c->proxy_)].serial : 0;
}

static float projectRadius(const Vec3 axes[3], Vec3 half, Vec3 l) {
  return half.x * std::fabs(glm::dot(axes[0], l)) + half.y * std::fabs(glm::dot(axes[1], l)) +
         half.z * std::fabs(glm::dot(axes[2], l));
}

bool Physics::narrow(const Shape& a, const Shape& b) {
  const Vec3 &ca = a.center, &ha = a.half, &cb = b.center, &hb = b.half;
  const Vec3* aa = a.axes;
  const Vec3* ab = b.axes;
  const bool sa = a.sphere, sb = b.sphere;
  if (sa && sb) {
    float r = ha.x + hb.x;
    Vec3 d = ca - cb;
    return glm::dot(d, d) <= r * r;
  }
  if (sa || sb) {
    // Sphere against oriented box: nearest box point to the sphere's centre.
    const Vec3& sc = sa ? ca : cb;
    float r = sa ? ha.x : hb.x;
    const Vec3& bc = sa ? cb : ca;
    const Vec3* ax = sa ? ab : aa;
    const Vec3& bh = sa ? hb : ha;
    Vec3 d = sc - bc;
    Vec3 closest = bc;
    for (int i = 0; i < 3; ++i) closest += ax[i] * clampf(glm::dot(d, ax[i]), -bh[i], bh[i]);
    Vec3 e = sc - closest;
    return glm::dot(e, e) <= r * r;
  }
  // Oriented boxes: separating axis test over the 15 candidate axes.
  Vec3 t = cb - ca;
  if (a.aligned && b.aligned) {
    // NOTE: the same arithmetic as the face-axis tests below for world-aligned boxes, whose
    // cross-product axes are face axes again and never separate what the faces do not.
    return !(std::fabs(t.x) > ha.x + hb.x) && !(std::fabs(t.y) > ha.y + hb.y) &&
           !(std::fabs(t.z) > ha.z + hb.z);
  }
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(glm::dot(t, aa[i])) > projectRadius(aa, ha, aa[i]) + projectRadius(ab, hb, aa[i]))
      return false;
    if (std::fabs(glm::dot(t, ab[i])) > projectRadius(aa, ha, ab[i]) + projectRadius(ab, hb, ab[i]))
      return false;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Vec3 l = glm::cross(aa[i], ab[j]);
      if (glm::dot(l, l) < 1e-10f) continue;
      if (std::fabs(glm::dot(t, l)) > projectRadius(aa, ha, l) + projectRadius(ab, hb, l) + 1e-6f)
        return false;
    }
  return true;
}

namespace {

// A volume spanning more grid cells than this is tested directly against the other group.
constexpr int64_t kMaxCellsPerVolume = 64;
// Cell coordinates are clamped so that far-away or broken positions cannot overflow.
constexpr float kCellLimit = 1 << 20;
// Below this many candidate pairs, testing every pair is cheaper than building a grid.
constexpr size_t kBruteForcePairs = 256;

inline uint32_t cellHash(int32_t i, int32_t j) {
  return (static_cast<uint32_t>(i) * 73856093u) ^ (static_cast<uint32_t>(j) * 19349663u);
}

}  // namespace

int32_t Physics::cellOf(float v) const {
  float c = v * invCell_;
  if (!(c == c)) return 0;  // NaN: such a volume overlaps nothing anyway
  c = clampf(c, -kCellLimit, kCellLimit);
  // Rounding toward minus infinity without calling floor (a library call without SSE4.1).
  int32_t i = static_cast<int32_t>(c);
  return c < static_cast<float>(i) ? i - 1 : i;
}

void Physics::computePairs(std::vector<Pair>& out) {
  out.clear();
  for (std::vector<uint32_t>& g : layerGroups_) g.clear();
  const size_t n = volumes_.size();
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  shapes_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Proxy& p = volumes_[i];
    Shape& s = shapes_[i];
    p.collider->worldBox(s.center, s.axes, s.half);
    s.sphere = p.collider->shape() == Collider::Shape::Sphere;
    s.aligned = !s.sphere && s.axes[0] == kRight && s.axes[1] == kUp && s.axes[2] == kForward;
    s.object = &p.collider->object();
    p.box = Collider::boundsOf(s.center, s.axes, s.half, s.sphere);
    layerGroups_[p.collider->object().layer() & 31].push_back(static_cast<uint32_t>(i));
    Vec3 c = (p.box.min + p.box.max) * 0.5f;
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  if (n < 2) return;
  // The grid spans the two axes along which the volumes spread most (the stage's plane).
  Vec3 spread = hi - lo;
  int drop = 0;
  for (int a = 1; a < 3; ++a)
    if (spread[a] < spread[drop]) drop = a;
  axisU_ = drop == 0 ? 1 : 0;
  axisV_ = drop == 2 ? 1 : 2;
  for (int a = 0; a < 32; ++a) {
    if (layerGroups_[a].empty()) continue;
    for (int b = a; b < 32; ++b)
      if (!layerGroups_[b].empty() && ((matrix_[a] >> b) & 1u))
        pairsBetween(layerGroups_[a], layerGroups_[b], out);
  }
  std::sort(out.begin(), out.end());
}

void Physics::test(uint32_t p, uint32_t q, std::vector<Pair>& out) {
  const Proxy& a = volumes_[p];
  const Proxy& b = volumes_[q];
  if (!a.box.overlaps(b.box)) return;
  if (shapes_[p].object == shapes_[q].object) return;
  if (!narrow(shapes_[p], shapes_[q])) return;
  const Proxy& lo = a.serial < b.serial ? a : b;
  const Proxy& hi = a.serial < b.serial ? b : a;
  out.push_back(Pair{(uint64_t(lo.serial) << 32) | hi.serial, lo.collider, hi.collider});
}

void Physics::buildGrid(const std::vector<uint32_t>& group) {
  // Cells about as large as the group's volumes: each covers a few cells.
  double sum = 0;
  for (uint32_t v : group) {
    const Aabb& b = volumes_[v].box;
    sum += std::max(b.max[axisU_] - b.min[axisU_], b.max[axisV_] - b.min[axisV_]);
  }
  float mean = static_cast<float>(sum / double(group.size()));
  cellSize_ = mean > 1e-3f && mean < 1e30f ? mean : 1.f;
  invCell_ = 1.f / cellSize_;

  staging_.clear();
  oversize_.clear();
  for (uint32_t v : group) {
    const Aabb& b = volumes_[v].box;
    int32_t i0 = cellOf(b.min[axisU_]), i1 = cellOf(b.max[axisU_]);
    int32_t j0 = cellOf(b.min[axisV_]), j1 = cellOf(b.max[axisV_]);
    if (int64_t(i1 - i0 + 1) * int64_t(j1 - j0 + 1) > kMaxCellsPerVolume) {
      oversize_.push_back(v);
      continue;
    }
    for (int32_t i = i0; i <= i1; ++i)
      for (int32_t j = j0; j <= j1; ++j) staging_.push_back(CellEntry{i, j, v});
  }
  // Counting sort of the entries by hash bucket.
  uint32_t buckets = 16;
  while (buckets < staging_.size() * 2) buckets <<= 1;
  bucketMask_ = buckets - 1;
  bucketStart_.assign(buckets + 1, 0);
  for (const CellEntry& e : staging_) ++bucketStart_[(cellHash(e.i, e.j) & bucketMask_) + 1];
  for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  cells_.resize(staging_.size());
  for (const CellEntry& e : staging_) cells_[bucketStart_[cellHash(e.i, e.j) & bucketMask_]++] = e;
  for (uint32_t b = buckets; b > 0; --b) bucketStart_[b] = bucketStart_[b - 1];
  bucketStart_[0] = 0;
}

void Physics::pairsBetween(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                           std::vector<Pair>& out) {
  const bool self = &a == &b;
  if (self ? a.size() * a.size() / 2 <= kBruteForcePairs
           : a.size() * b.size() <= kBruteForcePairs) {
    for (size_t x = 0; x < a.size(); ++x)
      for (size_t y = self ? x + 1 : 0; y < b.size(); ++y) test(a[x], b[y], out);
    return;
  }
  // The grid holds the smaller group; the other one queries it.
  const std::vector<uint32_t>& held = self || a.size() <= b.size() ? a : b;
  const std::vector<uint32_t>& queries = &held == &a ? b : a;
  buildGrid(held);
  auto tooBig = [&](const Aabb& box) {
    return int64_t(cellOf(box.max[axisU_]) - cellOf(box.min[axisU_]) + 1) *
               int64_t(cellOf(box.max[axisV_]) - cellOf(box.min[axisV_]) + 1) >
           kMaxCellsPerVolume;
  };
  // A pair that shares several cells is taken only in the cell holding the lower corner of the
  // two boxes' overlap, which both of them cover.
  auto ownerCell = [&](uint32_t p, uint32_t q, int32_t i, int32_t j) {
    const Aabb& x = volumes_[p].box;
    const Aabb& y = volumes_[q].box;
    return cellOf(std::max(x.min[axisU_], y.min[axisU_])) == i &&
           cellOf(std::max(x.min[axisV_], y.min[axisV_])) == j;
  };

  if (self) {
    for (uint32_t bucket = 0; bucket <= bucketMask_; ++bucket) {
      const uint32_t end = bucketStart_[bucket + 1];
      for (uint32_t e = bucketStart_[bucket]; e < end; ++e) {
        const CellEntry& p = cells_[e];
        for (uint32_t f = e + 1; f < end; ++f) {
          const CellEntry& q = cells_[f];
          if (q.i == p.i && q.j == p.j && ownerCell(p.volume, q.volume, p.i, p.j))
            test(p.volume, q.volume, out);
        }
      }
    }
    // Oversized volumes meet every other volume of the group once.
    for (uint32_t o : oversize_)
      for (uint32_t v : a)
        if (v != o && (!tooBig(volumes_[v].box) || v > o)) test(o, v, out);
    return;
  }

  for (uint32_t q : queries) {
    const Aabb& box = volumes_[q].box;
    const int32_t i0 = cellOf(box.min[axisU_]), i1 = cellOf(box.max[axisU_]);
    const int32_t j0 = cellOf(box.min[axisV_]), j1 = cellOf(box.max[axisV_]);
    if (int64_t(i1 - i0 + 1) * int64_t(j1 - j0 + 1) > kMaxCellsPerVolume) {
      for (uint32_t v : held)
        if (!tooBig(volumes_[v].box)) test(v, q, out);
      continue;
    }
    // A query within one cell meets each held volume there once: no owner check needed.
    const bool single = i0 == i1 && j0 == j1;
    for (int32_t i = i0; i <= i1; ++i)
      for (int32_t j = j0; j <= j1; ++j) {
        const uint32_t bucket = cellHash(i, j) & bucketMask_;
        const uint32_t end = bucketStart_[bucket + 1];
        for (uint32_t e = bucketStart_[bucket]; e < end; ++e) {
          const CellEntry& c = cells_[e];
          if (c.i == i && c.j == j && (single || ownerCell(c.volume, q, i, j)))
            test(c.volume, q, out);
        }
      }
  }
  for (uint32_t o : oversize_)
    for (uint32_t q : queries) test(o, q, out);
}

void Physics::dispatch(Collider* a, Collider* b, bool enter) {
  // The lower contact order is told first; ties go to the older volume (a).
  if (b->contactOrder < a->contactOrder) std::swap(a, b);
  auto tell = [enter](GameObject& self, GameObject& other) {
    auto& comps = self.components();
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i];
      if (!c->isActiveAndEnabled()) continue;
      if (enter)
        c->onContactEnter(other);
      else
        c->onContactExit(other);
    }
  };
  GameObject& ao = a->object();
  GameObject& bo = b->object();
  tell(ao, bo);
  // The second side hears of the contact as long as its own volume is still in play.
  if (b->proxy_ >= 0) tell(bo, ao);
}

void Physics::step() {
  computePairs(current_);
  // Diff against last step's pairs; both lists are sorted by key.
  enters_.clear();
  exits_.clear();
  size_t i = 0, j = 0;
  while (i < current_.size() || j < pairs_.size()) {
    if (j == pairs_.size() || (i < current_.size() && current_[i].key < pairs_[j].key)) {
      enters_.push_back(current_[i++]);
    } else if (i == current_.size() || pairs_[j].key < current_[i].key) {
      exits_.push_back(pairs_[j++]);
    } else {
      ++i;
      ++j;
    }
  }
  pairs_.swap(current_);
  for (const Pair& p : exits_)
    if (p.a->proxy_ >= 0 && p.b->proxy_ >= 0) dispatch(p.a, p.b, false);
  for (const Pair& p : enters_)
    if (p.a->proxy_ >= 0 && p.b->proxy_ >= 0) dispatch(p.a, p.b, true);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit,
                      uint32_t layerMask) const {
  float len = glm::length(direction);
  if (len < 1e-9f) return false;
  Vec3 dir = direction / len;
  bool found = false;
  float best = maxDistance;
  for (const Proxy& p : volumes_) {
    const GameObject& o = p.collider->object();
    if (!((layerMask >> (o.layer() & 31)) & 1u)) continue;
    float t = p.collider->raycast(origin, dir, best);
    if (t >= 0 && (!found || t < best)) {
      found = true;
      best = t;
      hit.object = &p.collider->object();
      hit.collider = p.collider;
      hit.distance = t;
      hit.point = origin + dir * t;
    }
  }
  return found;
}

void Physics::overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out,
                            uint32_t layerMask) const {
  for (const Proxy& p : volumes_) {
    const GameObject& o = p.collider->object();
    if (!((layerMask >> (o.layer() & 31)) & 1u)) continue;
    Aabb b = p.collider->worldBounds();
    Vec3 q = glm::clamp(center, b.min, b.max);
    Vec3 d = q - center;
    if (glm::dot(d, d) <= radius * radius) out.push_back(p.collider);
  }
}

}  // namespace sky
