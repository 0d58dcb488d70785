// Contact volumes: boxes and spheres that move, turn and scale with their object.
#pragma once

#include "engine/core/component.h"

namespace sky {

/// World-space bounds of a volume.
struct Aabb {
  Vec3 min{0}, max{0};
  bool overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
};

/// Base of the contact volumes. Contacts are reported to every component of both objects.
class Collider : public Component {
 public:
  enum class Shape : uint8_t { Box, Sphere };
  /// Centre in the object's own axes.
  Vec3 center{0};
  /// Within a touching pair, the volume with the lower order is told first (ties: older first).
  int32_t contactOrder = 0;

  virtual Shape shape() const = 0;
  /// World bounds of the volume as placed now.
  Aabb worldBounds() const;
  /// Bounds of an oriented box (or a sphere) given by its world centre, axes and half extents.
  static Aabb boundsOf(Vec3 c, const Vec3 axes[3], Vec3 half, bool sphere) {
    const Vec3 ext = sphere ? half
                            : glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y +
                                  glm::abs(axes[2]) * half.z;
    return Aabb{c - ext, c + ext};
  }
  /// World centre, axes (unit) and half extents of the oriented box (a sphere: radius in all).
  void worldBox(Vec3& c, Vec3 axes[3], Vec3& half) const;
  float worldRadius() const;
  /// Nearest hit distance of a ray with the volume, or a negative value.
  float raycast(Vec3 origin, Vec3 dir, float maxDistance) const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  void fieldsBase(FieldVisitor& v) {
    v.field("center", center);
    v.field("contactOrder", contactOrder);
  }

 private:
  friend class Physics;
  int32_t proxy_ = -1;  // index in the physics system's volume list while enabled
};

/// Box volume of `size` in the object's own axes (scaled by the object's scale).
class BoxCollider : public Collider {
  SKY_COMPONENT(BoxCollider, "BoxCollider")
 public:
  Vec3 size{1};
  Shape shape() const override { return Shape::Box; }
  void fields(FieldVisitor& v) override {
    fieldsBase(v);
    v.field("size", size);
  }
};

/// Sphere volume of `radius` (scaled by the largest component of the object's scale).
class SphereCollider : public Collider {
  SKY_COMPONENT(SphereCollider, "SphereCollider")
 public:
  float radius = 0.5f;
  Shape shape() const override { return Shape::Sphere; }
  void fields(FieldVisitor& v) override {
    fieldsBase(v);
    v.field("radius", radius, FieldRange{0});
  }
};

}  // namespace sky
