#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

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

bool Physics::narrow(const Collider& a, const Collider& b) {
  Vec3 ca, aa[3], ha, cb, ab[3], hb;
  a.worldBox(ca, aa, ha);
  b.worldBox(cb, ab, hb);
  bool sa = a.shape() == Collider::Shape::Sphere, sb = b.shape() == Collider::Shape::Sphere;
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

void Physics::computePairs(std::vector<Pair>& out) {
  out.clear();
  const size_t n = volumes_.size();
  for (Proxy& p : volumes_) p.box = p.collider->worldBounds();
  // Sweep and prune along x.
  order_.resize(n);
  for (size_t i = 0; i < n; ++i) order_[i] = static_cast<uint32_t>(i);
  std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
    return volumes_[a].box.min.x < volumes_[b].box.min.x;
  });
  for (size_t i = 0; i < n; ++i) {
    const Proxy& p = volumes_[order_[i]];
    const GameObject& po = p.collider->object();
    for (size_t j = i + 1; j < n; ++j) {
      const Proxy& q = volumes_[order_[j]];
      if (q.box.min.x > p.box.max.x) break;
      if (!p.box.overlaps(q.box)) continue;
      const GameObject& qo = q.collider->object();
      if (&po == &qo || !layersCollide(po.layer(), qo.layer())) continue;
      if (!narrow(*p.collider, *q.collider)) continue;
      bool pFirst = p.serial < q.serial;
      const Proxy& lo = pFirst ? p : q;
      const Proxy& hi = pFirst ? q : p;
      out.push_back(Pair{(uint64_t(lo.serial) << 32) | hi.serial, lo.collider, hi.collider});
    }
  }
  std::sort(out.begin(), out.end());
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
