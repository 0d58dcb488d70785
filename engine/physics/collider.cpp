/*
 * Registers a volume with the physics system while it is enabled and derives its world geometry on
 * demand. worldBox is the common source for bounds and ray tests, so both follow the object's
 * current placement.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace sky {

void Collider::onEnable() {
  world().physics().addVolume(this);
}
void Collider::onDisable() {
  world().physics().removeVolume(this);
}
void Collider::onDestroy() {
  // Does nothing if onDisable already removed the volume, since removeVolume returns early without
  // a list index.
  world().physics().removeVolume(this);
}

void Collider::worldBox(Vec3& c, Vec3 axes[3], Vec3& half) const {
  const GameObject& o = object();
  Quat r;
  Vec3 s;
  if (!o.parent()) {
    // NOTE: a root object's world placement is its local one; reading it directly spares the
    // matrix refresh that every moved volume would otherwise pay at each step.
    r = o.localRotation();
    s = o.localScale();
    c = o.localPosition();
    if (center != Vec3(0)) c += r * (center * s);
  } else {
    c = o.transformPoint(center);
    r = o.rotation();
    s = o.lossyScale();
  }
  // Taken only after the centre is placed, because a mirrored object needs the sign there, while
  // extents must not be negative.
  s = glm::abs(s);
  // Gives exact unit axes, which Physics::placeVolume compares for equality to choose its cheaper
  // aligned box test.
  if (r == Quat(1, 0, 0, 0)) {
    axes[0] = kRight;
    axes[1] = kUp;
    axes[2] = kForward;
  } else {
    glm::mat3 m = glm::mat3_cast(r);
    axes[0] = m[0];
    axes[1] = m[1];
    axes[2] = m[2];
  }
  if (shape() == Shape::Box) {
    half = glm::abs(static_cast<const BoxCollider*>(this)->size * 0.5f * s);
  } else {
    const float rad = static_cast<const SphereCollider*>(this)->radius;
    half = Vec3(rad * std::max(s.x, std::max(s.y, s.z)));
  }
}

float Collider::worldRadius() const {
  if (shape() != Shape::Sphere) return 0.f;
  Vec3 s = glm::abs(object().lossyScale());
  return static_cast<const SphereCollider*>(this)->radius * std::max(s.x, std::max(s.y, s.z));
}

Aabb Collider::worldBounds() const {
  Vec3 c, axes[3], half;
  worldBox(c, axes, half);
  return boundsOf(c, axes, half, shape() == Shape::Sphere);
}

// `dir` must have unit length: the sphere quadratic drops its leading coefficient, and results
// count as distances.
float Collider::raycast(Vec3 origin, Vec3 dir, float maxDistance) const {
  Vec3 c, axes[3], half;
  worldBox(c, axes, half);
  if (shape() == Shape::Sphere) {
    float r = half.x;
    Vec3 m = origin - c;
    float b = glm::dot(m, dir);
    float cc = glm::dot(m, m) - r * r;
    // The origin is outside and the ray points away from the centre.
    if (cc > 0 && b > 0) return -1;
    float disc = b * b - cc;
    if (disc < 0) return -1;
    // Radius 1 with its centre 5 ahead: b = -5, cc = 24, disc = 1, so t = 4. An origin inside
    // gives a negative t, reported as 0.
    float t = -b - std::sqrt(disc);
    if (t < 0) t = 0;
    return t <= maxDistance ? t : -1;
  }
  // Slab test in the box's own axes.
  Vec3 p = origin - c;
  // Starting at 0 ignores hits behind the origin and makes a ray from inside the box return 0.
  float tmin = 0, tmax = maxDistance;
  for (int i = 0; i < 3; ++i) {
    float e = glm::dot(axes[i], p);
    float f = glm::dot(axes[i], dir);
    // A ray parallel to this slab cannot be divided by f; it misses unless its origin lies between
    // the two faces.
    if (std::fabs(f) < 1e-9f) {
      if (-e - half[i] > 0 || -e + half[i] < 0) return -1;
      continue;
    }
    float t1 = (-half[i] - e) / f, t2 = (half[i] - e) / f;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return -1;
  }
  return tmin;
}

}  // namespace sky
