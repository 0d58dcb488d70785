#include "engine/core/math.h"

#include <cmath>

namespace sky {

float sinOf(float r) {
  return static_cast<float>(std::sin(static_cast<double>(r)));
}
float cosOf(float r) {
  return static_cast<float>(std::cos(static_cast<double>(r)));
}
float tanOf(float r) {
  return static_cast<float>(std::tan(static_cast<double>(r)));
}
float asinOf(float x) {
  return static_cast<float>(std::asin(static_cast<double>(x)));
}
float acosOf(float x) {
  return static_cast<float>(std::acos(static_cast<double>(x)));
}
float atan2Of(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

Quat angleAxis(float degrees, Vec3 axis) {
  // As glm::angleAxis, with the trigonometry above.
  const float half = degrees * kDegToRad * 0.5f;
  return Quat(cosOf(half), axis * sinOf(half));
}

Quat eulerToQuat(Vec3 d) {
  // Applied z, then x, then y: q = qy * qx * qz.
  return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

static float wrap360(float a) {
  float r = std::fmod(a, 360.f);
  if (r < 0) r += 360.f;
  if (r >= 360.f - 1e-4f) r = 0.f;
  return r;
}

Vec3 quatToEuler(const Quat& qIn) {
  Quat q = glm::normalize(qIn);
  // Rotation matrix of q; with R = Ry * Rx * Rz: m[2][1] (row 1, col 2) = -sin(x).
  glm::mat3 m = glm::mat3_cast(q);
  // glm is column-major: m[col][row].
  float r12 = m[2][1];
  float sx = clampf(-r12, -1.f, 1.f);
  float x = asinOf(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = atan2Of(m[2][0], m[2][2]);
    z = atan2Of(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold all of the roll into y.
    y = atan2Of(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrap360(x * kRadToDeg), wrap360(y * kRadToDeg), wrap360(z * kRadToDeg)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Forward parallel to up: pick any perpendicular right axis.
    r = glm::cross(std::fabs(f.x) < 0.9f ? kRight : kForward, f);
  }
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float deltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  float d = deltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  return moveTowards(current, current + d, maxDelta);
}

Quat slerp(const Quat& a, const Quat& b, float t) {
  // As glm::slerp (the shorter way round; linear when the two are nearly the same), with the
  // trigonometry above.
  t = clampf(t, 0, 1);
  Quat z = b;
  float cosTheta = glm::dot(a, b);
  if (cosTheta < 0) {
    z = -b;
    cosTheta = -cosTheta;
  }
  if (cosTheta > 1.f - glm::epsilon<float>())
    return Quat(glm::mix(a.w, z.w, t), glm::mix(a.x, z.x, t), glm::mix(a.y, z.y, t),
                glm::mix(a.z, z.z, t));
  const float angle = acosOf(cosTheta);
  return (sinOf((1.f - t) * angle) * a + sinOf(t * angle) * z) / sinOf(angle);
}

float angleBetween(const Quat& a, const Quat& b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.f * acosOf(clampf(d, 0.f, 1.f)) * kRadToDeg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = angleBetween(from, to);
  if (angle < 1e-4f) return to;
  return slerp(from, to, std::min(1.f, maxDegrees / angle));
}

}  // namespace sky
