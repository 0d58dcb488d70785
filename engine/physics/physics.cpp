#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace sky {

namespace {
// Scratch lists are sized for a busy stage up front and otherwise grow by doubling, so that a
// new high-water mark in play is rare and never a reallocation of exactly the new size.
constexpr size_t kStartCapacity = 1024;

template <class T>
void growTo(std::vector<T>& v, size_t n) {
  if (n > v.capacity()) v.reserve(std::max(n, 2 * v.capacity()));
  v.resize(n);
}
}  // namespace

Physics::Physics(World& world) : world_(world) {
  for (uint32_t& row : matrix_) row = 0xffffffffu;
  for (auto* v : {&pairs_, &current_, &sortScratch_, &enters_, &exits_}) v->reserve(kStartCapacity);
  volumes_.reserve(kStartCapacity);
  shapes_.reserve(kStartCapacity);
  axes_.reserve(kStartCapacity);
  flat_.reserve(kStartCapacity);
  cells_.reserve(4 * kStartCapacity);
  cellStart_.reserve(8 * kStartCapacity);
  spans_.reserve(kStartCapacity);
  oversize_.reserve(64);
  isOversize_.reserve(kStartCapacity);
  retired_.reserve(kStartCapacity);
  retiredNow_.reserve(kStartCapacity);
  for (std::vector<uint32_t>& g : layerGroups_) g.reserve(kStartCapacity / 4);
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
  volumes_.push_back(Proxy{c, &c->object(), nextSerial_++, c->shape() == Collider::Shape::Sphere,
                           c->worldBounds()});
}

void Physics::removeVolume(Collider* c) {
  if (c->proxy_ < 0) return;
  size_t i = static_cast<size_t>(c->proxy_);
  c->proxy_ = -1;
  // Its pairs end silently: the next step drops them without reading the collider, which may be
  // gone by then. Its serial is never used again, so a volume that comes back has new pairs.
  retired_.push_back(volumes_[i].serial);
  if (i != volumes_.size() - 1) {
    volumes_[i] = volumes_.back();
    volumes_[i].collider->proxy_ = static_cast<int32_t>(i);
  }
  volumes_.pop_back();
}

uint32_t Physics::serialOf(const Collider* c) const {
  return c->proxy_ >= 0 ? volumes_[static_cast<size_t>(c->proxy_)].serial : 0;
}

static float projectRadius(const Vec3 axes[3], Vec3 half, Vec3 l) {
  return half.x * std::fabs(glm::dot(axes[0], l)) + half.y * std::fabs(glm::dot(axes[1], l)) +
         half.z * std::fabs(glm::dot(axes[2], l));
}

bool Physics::narrow(const Shape& a, const Vec3* aa, const Shape& b, const Vec3* ab) {
  const Vec3 &ca = a.center, &ha = a.half, &cb = b.center, &hb = b.half;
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

// A held volume wider than this many cells along either grid axis is tested directly against
// the other group (stage-long start and end volumes); the others cover at most 8 x 8 cells.
constexpr float kMaxCellSpan = 7;
// A query covering more cells than this is tested directly against the held volumes.
constexpr int64_t kMaxQueryCells = 64;
// Below this many candidate pairs, testing every pair is cheaper than building a grid.
constexpr size_t kBruteForcePairs = 256;
// Upper bound of the grid's cells beyond the held volumes' count: a sparse group spread far
// apart gets larger cells instead of a huge grid.
constexpr double kGridCells = 4096;

const Vec3 kWorldAxes[3] = {kRight, kUp, kForward};

inline bool finite(const float x) {
  return x - x == 0.f;
}

// Clamps into [0, hi]; not a number reads as 0.
inline float clampCell(float c, float hi) {
  return c >= 0.f ? (c <= hi ? c : hi) : 0.f;
}

}  // namespace

Physics::Flat Physics::flatOf(const Aabb& b) const {
  auto along = [](const Vec3& v, int a) { return a == 0 ? v.x : (a == 1 ? v.y : v.z); };
  return Flat{along(b.min, axisU_), along(b.min, axisV_), along(b.max, axisU_),
              along(b.max, axisV_)};
}

void Physics::placeVolume(size_t i) {
  Proxy& p = volumes_[i];
  Shape& s = shapes_[i];
  const Collider& c = *p.collider;
  const GameObject& o = *p.object;
  s.object = &o;
  s.sphere = p.sphere;
  const Quat r = o.localRotation();
  if (o.parent() || r != Quat(1, 0, 0, 0)) {
    Vec3* axes = axes_[i].v;
    c.worldBox(s.center, axes, s.half);
    s.aligned = !s.sphere && axes[0] == kRight && axes[1] == kUp && axes[2] == kForward;
    p.box = Collider::boundsOf(s.center, axes, s.half, s.sphere);
    flat_[i] = flatOf(p.box);
    return;
  }
  // NOTE: an unturned root object, the common case (shots, most enemies): the same arithmetic
  // as Collider::worldBox and boundsOf, without the rotation matrix.
  Vec3 scale = o.localScale();
  s.center = o.localPosition();
  if (c.center != Vec3(0)) s.center += r * (c.center * scale);
  scale = glm::abs(scale);
  s.aligned = !s.sphere;
  if (s.sphere) {
    const float rad = static_cast<const SphereCollider&>(c).radius;
    s.half = Vec3(rad * std::max(scale.x, std::max(scale.y, scale.z)));
    p.box = Aabb{s.center - s.half, s.center + s.half};
  } else {
    s.half = glm::abs(static_cast<const BoxCollider&>(c).size * 0.5f * scale);
    p.box = Collider::boundsOf(s.center, kWorldAxes, s.half, false);
  }
  flat_[i] = flatOf(p.box);
}

void Physics::computePairs(std::vector<Pair>& out) {
  out.clear();
  for (std::vector<uint32_t>& g : layerGroups_) g.clear();
  const size_t n = volumes_.size();
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  growTo(shapes_, n);
  growTo(axes_, n);
  growTo(flat_, n);
  // The grid's bounds are taken along last step's axes; they are taken again below in the rare
  // step where the choice changes.
  const int oldU = axisU_, oldV = axisV_;
  constexpr size_t kAhead = 16;  // volumes ahead whose collider and object are fetched early
  for (size_t i = 0; i < n; ++i) {
    // NOTE: colliders and objects lie apart in memory; asking for them a few volumes early
    // hides most of the wait when the scene is larger than the caches.
    if (i + kAhead < n) {
      __builtin_prefetch(volumes_[i + kAhead].collider);
      __builtin_prefetch(volumes_[i + kAhead].object);
    }
    placeVolume(i);
    const Shape& s = shapes_[i];
    std::vector<uint32_t>& group = layerGroups_[s.object->layer() & 31];
    if (group.size() == group.capacity()) group.reserve(std::max(n, 2 * group.capacity()));
    group.push_back(static_cast<uint32_t>(i));
    lo = glm::min(lo, s.center);
    hi = glm::max(hi, s.center);
  }
  if (n < 2) return;
  // The grid spans the two axes along which the volumes spread most (the stage's plane).
  Vec3 spread = hi - lo;
  int drop = 0;
  for (int a = 1; a < 3; ++a)
    if (spread[a] < spread[drop]) drop = a;
  axisU_ = drop == 0 ? 1 : 0;
  axisV_ = drop == 2 ? 1 : 2;
  if (axisU_ != oldU || axisV_ != oldV)
    for (size_t i = 0; i < n; ++i) flat_[i] = flatOf(volumes_[i].box);
  for (int a = 0; a < 32; ++a) {
    if (layerGroups_[a].empty()) continue;
    for (int b = a; b < 32; ++b)
      if (!layerGroups_[b].empty() && ((matrix_[a] >> b) & 1u))
        pairsBetween(layerGroups_[a], layerGroups_[b], out);
  }
  sortPairs(out);
}

void Physics::sortPairs(std::vector<Pair>& pairs) {
  const size_t n = pairs.size();
  if (n < 128) {
    std::sort(pairs.begin(), pairs.end());
    return;
  }
  // Least significant digit radix sort over the bytes the serial numbers use (keys are unique,
  // so the order is the same as a comparison sort's).
  int bytes = 1;
  while (bytes < 4 && (uint64_t(nextSerial_) >> (8 * bytes)) != 0) ++bytes;
  int shifts[8], passes = 0;
  for (int b = 0; b < bytes; ++b) {
    shifts[passes++] = 8 * b;
  }
  for (int b = 0; b < bytes; ++b) shifts[passes++] = 32 + 8 * b;
  uint32_t count[8][256] = {};
  for (const Pair& p : pairs)
    for (int k = 0; k < passes; ++k) ++count[k][(p.key >> shifts[k]) & 255u];
  growTo(sortScratch_, n);
  Pair* src = pairs.data();
  Pair* dst = sortScratch_.data();
  for (int k = 0; k < passes; ++k) {
    uint32_t* c = count[k];
    if (c[(src[0].key >> shifts[k]) & 255u] == n) continue;  // one digit value: nothing to do
    uint32_t sum = 0;
    for (int d = 0; d < 256; ++d) {
      const uint32_t here = c[d];
      c[d] = sum;
      sum += here;
    }
    for (size_t i = 0; i < n; ++i) dst[c[(src[i].key >> shifts[k]) & 255u]++] = src[i];
    std::swap(src, dst);
  }
  if (src != pairs.data()) pairs.swap(sortScratch_);
}

void Physics::test(uint32_t p, uint32_t q, std::vector<Pair>& out) {
  const Proxy& a = volumes_[p];
  const Proxy& b = volumes_[q];
  if (!a.box.overlaps(b.box)) return;
  if (shapes_[p].object == shapes_[q].object) return;
  const Shape& sp = shapes_[p];
  const Shape& sq = shapes_[q];
  if (!narrow(sp, sp.aligned || sp.sphere ? kWorldAxes : axes_[p].v, sq,
              sq.aligned || sq.sphere ? kWorldAxes : axes_[q].v))
    return;
  const Proxy& lo = a.serial < b.serial ? a : b;
  const Proxy& hi = a.serial < b.serial ? b : a;
  out.push_back(Pair{(uint64_t(lo.serial) << 32) | hi.serial, lo.collider, hi.collider});
}

int32_t Physics::cellU(float u) const {
  // Clamped into the grid before converting, so that far-away or infinite bounds cannot
  // overflow; never negative, so truncating rounds down.
  return static_cast<int32_t>(clampCell((u - originU_) * invCell_, float(gridW_ - 1)));
}

int32_t Physics::cellV(float v) const {
  return static_cast<int32_t>(clampCell((v - originV_) * invCell_, float(gridH_ - 1)));
}

void Physics::buildGrid(const std::vector<uint32_t>& group) {
  if (isOversize_.size() < volumes_.size()) growTo(isOversize_, volumes_.size());
  // Cells about as large as the group's volumes: each covers a few cells.
  double sum = 0;
  size_t counted = 0;
  for (uint32_t v : group) {
    const Flat& f = flat_[v];
    const float e = std::max(f.u1 - f.u0, f.v1 - f.v0);
    if (e >= 0 && e < 1e30f) {
      sum += e;
      ++counted;
    }
  }
  double cell = counted ? sum / double(counted) : 1.0;
  if (!(cell > 1e-3)) cell = 1.0;
  // Volumes with finite bounds no wider than a few cells go in the grid; its range is theirs.
  const float widest = static_cast<float>(cell * kMaxCellSpan);
  float lu = std::numeric_limits<float>::max(), lv = lu, hu = -lu, hv = -lu;
  oversize_.clear();
  spans_.clear();
  for (uint32_t v : group) {
    const Flat& f = flat_[v];
    const bool fits = finite(f.u0) && finite(f.u1) && finite(f.v0) && finite(f.v1) &&
                      f.u1 - f.u0 <= widest && f.v1 - f.v0 <= widest;
    isOversize_[v] = !fits;
    if (!fits) {
      oversize_.push_back(v);
      continue;
    }
    spans_.push_back(Span{v, 0, 0, 0, 0});
    lu = std::min(lu, f.u0);
    lv = std::min(lv, f.v0);
    hu = std::max(hu, f.u1);
    hv = std::max(hv, f.v1);
  }
  cells_.clear();
  if (spans_.empty()) {
    gridW_ = gridH_ = 0;
    return;
  }
  // A group spread far apart gets larger cells rather than a huge grid (cells only grow, so the
  // volumes chosen above still cover few cells).
  const double cap = kGridCells + 4.0 * double(spans_.size());
  for (;;) {
    const double w = std::floor((double(hu) - double(lu)) / cell) + 1;
    const double h = std::floor((double(hv) - double(lv)) / cell) + 1;
    if (w * h <= cap) break;
    cell *= std::max(1.01, std::sqrt(w * h / cap));
  }
  originU_ = lu;
  originV_ = lv;
  invCell_ = static_cast<float>(1.0 / cell);
  gridW_ = gridH_ = 1 << 30;  // unclamped while measuring the range
  gridW_ = cellU(hu) + 1;
  gridH_ = cellV(hv) + 1;
  // Counting sort of the entries by cell.
  const size_t cellCount = size_t(gridW_) * size_t(gridH_);
  growTo(cellStart_, cellCount + 1);
  std::fill(cellStart_.begin(), cellStart_.end(), 0u);
  for (Span& s : spans_) {
    const Flat& f = flat_[s.volume];
    s.i0 = cellU(f.u0);
    s.i1 = cellU(f.u1);
    s.j0 = cellV(f.v0);
    s.j1 = cellV(f.v1);
    for (int32_t j = s.j0; j <= s.j1; ++j)
      for (int32_t i = s.i0; i <= s.i1; ++i) ++cellStart_[size_t(j) * gridW_ + i + 1];
  }
  for (size_t c = 0; c < cellCount; ++c) cellStart_[c + 1] += cellStart_[c];
  growTo(cells_, cellStart_[cellCount]);
  for (const Span& s : spans_) {
    const Flat& f = flat_[s.volume];
    for (int32_t j = s.j0; j <= s.j1; ++j)
      for (int32_t i = s.i0; i <= s.i1; ++i)
        cells_[cellStart_[size_t(j) * gridW_ + i]++] = CellEntry{f, s.volume, s.i0, s.j0, i};
  }
  for (size_t c = cellCount; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
  cellStart_[0] = 0;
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
  // A pair that shares several cells is taken only in the cell holding the lower corner of the
  // two boxes' overlap, which both of them cover.
  if (self) {
    for (int32_t j = 0; j < gridH_; ++j)
      for (int32_t i = 0; i < gridW_; ++i) {
        const size_t c = size_t(j) * gridW_ + i;
        const uint32_t end = cellStart_[c + 1];
        for (uint32_t e = cellStart_[c]; e < end; ++e) {
          const CellEntry& p = cells_[e];
          for (uint32_t f = e + 1; f < end; ++f) {
            const CellEntry& q = cells_[f];
            if (p.box.overlaps(q.box) && std::max(p.i0, q.i0) == i && std::max(p.j0, q.j0) == j)
              test(p.volume, q.volume, out);
          }
        }
      }
    // Oversized volumes meet every other volume of the group once.
    for (uint32_t o : oversize_)
      for (uint32_t v : a)
        if (v != o && (!isOversize_[v] || v > o)) test(o, v, out);
    return;
  }

  // Locals rather than members in the hot loop: the pairs written to `out` could alias them.
  const Flat* flats = flat_.data();
  const CellEntry* cells = cells_.data();
  const uint32_t* starts = cellStart_.data();
  const float ou = originU_, ov = originV_, inv = invCell_;
  const float maxI = float(gridW_ - 1), maxJ = float(gridH_ - 1);
  const size_t width = size_t(gridW_);
  for (uint32_t q : queries) {
    // NOTE: no range check: a query outside the grid (or not a number) is clamped to its edge
    // cells, where no held volume overlaps it.
    const Flat f = flats[q];
    const int32_t i0 = int32_t(clampCell((f.u0 - ou) * inv, maxI));
    const int32_t i1 = int32_t(clampCell((f.u1 - ou) * inv, maxI));
    const int32_t j0 = int32_t(clampCell((f.v0 - ov) * inv, maxJ));
    const int32_t j1 = int32_t(clampCell((f.v1 - ov) * inv, maxJ));
    if (int64_t(i1 - i0 + 1) * int64_t(j1 - j0 + 1) > kMaxQueryCells) {
      for (const Span& s : spans_) test(s.volume, q, out);
      continue;
    }
    // The cells i0..i1 of a row hold consecutive entries: one run per row.
    for (int32_t j = j0; j <= j1; ++j) {
      const size_t row = size_t(j) * width;
      const uint32_t end = starts[row + size_t(i1) + 1];
      for (uint32_t e = starts[row + size_t(i0)]; e < end; ++e) {
        const CellEntry& h = cells[e];
        if (h.box.overlaps(f) && std::max(h.i0, i0) == h.i && std::max(h.j0, j0) == j)
          test(h.volume, q, out);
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
  // Volumes removed since the last step: their pairs are dropped below without a call. Removals
  // made by this step's handlers are collected afresh for the next step.
  retiredNow_.swap(retired_);
  retired_.clear();
  std::sort(retiredNow_.begin(), retiredNow_.end());
  auto retired = [this](uint32_t serial) {
    return !retiredNow_.empty() &&
           std::binary_search(retiredNow_.begin(), retiredNow_.end(), serial);
  };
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
  for (const Pair& p : exits_) {
    if (retired(uint32_t(p.key >> 32)) || retired(uint32_t(p.key))) continue;
    if (p.a->proxy_ >= 0 && p.b->proxy_ >= 0) dispatch(p.a, p.b, false);
  }
  for (const Pair& p : enters_)
    if (p.a->proxy_ >= 0 && p.b->proxy_ >= 0) dispatch(p.a, p.b, true);
}

bool Physics::mayMeetRay(const Proxy& p, Vec3 origin, Vec3 dir) {
  // A sphere around the volume as placed now (a root object's placement is its local one, read
  // without the rotation matrix): a ray that passes outside it misses the volume. The sphere is
  // a little larger than the volume so that rounding never turns a hit into a miss.
  const GameObject& o = *p.object;
  const Collider& c = *p.collider;
  const Vec3 scale = o.localScale();
  Vec3 center = o.localPosition();
  if (c.center != Vec3(0)) center += o.localRotation() * (c.center * scale);
  const Vec3 s = glm::abs(scale);
  float radius;
  if (p.sphere) {
    radius = static_cast<const SphereCollider&>(c).radius * std::max(s.x, std::max(s.y, s.z));
  } else {
    const Vec3 half = glm::abs(static_cast<const BoxCollider&>(c).size * 0.5f * s);
    radius = glm::length(half);
  }
  radius = radius * 1.001f + 1e-4f;
  const Vec3 off = glm::cross(center - origin, dir);  // its length: the distance from the line
  // Not a number (a volume placed at infinity) is left to the exact test.
  return !(glm::dot(off, off) > radius * radius);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit,
                      uint32_t layerMask) const {
  float len = glm::length(direction);
  if (len < 1e-9f) return false;
  Vec3 dir = direction / len;
  bool found = false;
  float best = maxDistance;
  for (const Proxy& p : volumes_) {
    const GameObject& o = *p.object;
    if (!((layerMask >> (o.layer() & 31)) & 1u)) continue;
    if (!o.parent() && !mayMeetRay(p, origin, dir)) continue;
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

void Physics::nearby(const Aabb& region, std::vector<Collider*>& out, uint32_t layerMask) const {
  for (const Proxy& p : volumes_)
    if (p.box.overlaps(region) && ((layerMask >> (p.object->layer() & 31)) & 1u))
      out.push_back(p.collider);
}

}  // namespace sky
