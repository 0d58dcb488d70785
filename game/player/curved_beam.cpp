/*
 * Redraws a curved beam each frame: update pulls the start point toward the craft, then
 * buildBezier refills the line's own position list from the three points. A refused vertex count
 * leaves the line empty and is logged once.
 */
#include "game/player/curved_beam.h"

#include <string>

#include "engine/core/world.h"

bool buildBezier(sky::Vec3 a, sky::Vec3 b, sky::Vec3 c, float vertexCount,
                 std::vector<sky::Vec3>& out) {
  out.clear();
  if (!(vertexCount > 0)) return false;
  const float step = 1.f / vertexCount;
  // An infinite vertexCount gives step 0, with which t would never advance.
  if (!(step > 0)) return false;
  // NOTE: t accumulates in single precision, so the last point is the one at which the sum still
  // stays ≤ 1 (with 12 steps that is t = 1 itself: 13 points).
  for (float t = 0; t <= 1.f; t += step) {
    // Bounds the loop for tiny steps: a vertexCount of 5000 is refused once 4096 points are
    // stored. Those points remain in out, so the caller has to discard them.
    if (out.size() >= static_cast<size_t>(CurvedBeam::kMaxPoints)) return false;
    // Blends along both legs, then between the results; at t = 0.5 the point is a/4 + b/2 + c/4.
    const sky::Vec3 ab = a + (b - a) * t;
    const sky::Vec3 bc = b + (c - b) * t;
    out.push_back(ab + (bc - ab) * t);
  }
  return true;
}

void CurvedBeam::fields(sky::FieldVisitor& v) {
  v.field("target01", target01);
  v.field("Point1", startPoint);
  v.field("Point2", controlPoint);
  v.field("Point3", endPoint);
  v.field("linerenderer", linerenderer);
  v.field("vertexCount", vertexCount, sky::FieldRange{1.f / kMaxPoints});
  v.field("Point2Ypositio", unusedControlHeight);
}

void CurvedBeam::start() {
  target01 = find("PLAYER_PLANE");
  if (sky::LineRenderer* line = linerenderer.get()) line->positions.reserve(64);
}

void CurvedBeam::update() {
  sky::GameObject* p1 = startPoint.get();
  sky::GameObject* p2 = controlPoint.get();
  sky::GameObject* p3 = endPoint.get();
  if (!p1) return;
  if (sky::GameObject* craft = target01.get()) {
    const sky::Vec3 body = craft->position();
    p1->setLocalPosition(
        sky::moveTowards(p1->localPosition(), {body.x, 0.1f, body.z}, 1111.f * deltaTime()));
  }
  sky::LineRenderer* line = linerenderer.get();
  if (!line || !p2 || !p3) return;
  if (!buildBezier(p1->position(), p2->position(), p3->position(), vertexCount, line->positions)) {
    if (!badCountLogged_) {
      world().log("LINE_RENDER: vertexCount " + std::to_string(vertexCount) +
                  " gives no usable curve; the beam is not drawn");
      badCountLogged_ = true;
    }
    // Drops the partial curve a refused build can leave behind.
    line->positions.clear();
  }
}
