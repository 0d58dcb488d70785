// Vector and rotation helpers. World axes: x right, y up, z forward (depth); rotations are
// quaternions, Euler angles are degrees applied in the order z, x, y and read back in 0..360.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace sky {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// An RGBA colour with components in 0..1 (emission may exceed 1).
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

/// The trigonometry the simulation uses, taken in double and rounded to float. C libraries differ
/// in the last bit of their float functions (glibc's against the browser build's musl), so a
/// replay would part ways between the builds; rounded from double, their results agree.
float sinOf(float radians);
float cosOf(float radians);
float tanOf(float radians);
float asinOf(float x);
float acosOf(float x);
float atan2Of(float y, float x);

/// Rotation from Euler angles in degrees (z first, then x, then y).
Quat eulerToQuat(Vec3 degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation (inverse of eulerToQuat).
Vec3 quatToEuler(const Quat& q);
/// Rotation whose forward (+z) axis points along `forward` with `up` as near to up as possible.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
/// Rotation of `degrees` about `axis`.
Quat angleAxis(float degrees, Vec3 axis);

/// Moves `current` toward `target` by at most `maxDelta`; lands exactly on the target when near.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
float moveTowards(float current, float target, float maxDelta);
/// Shortest signed difference between two angles in degrees, in (-180, 180].
float deltaAngle(float from, float to);
float moveTowardsAngle(float current, float target, float maxDelta);
/// Spherical interpolation between rotations, t clamped to 0..1.
Quat slerp(const Quat& a, const Quat& b, float t);
/// Rotates `from` toward `to` by at most `maxDegrees`.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
/// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);

inline float clampf(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline float lerpf(float a, float b, float t) {
  return a + (b - a) * clampf(t, 0.f, 1.f);
}
inline float distance(Vec3 a, Vec3 b) {
  return glm::length(a - b);
}

}  // namespace sky
