/*
 * Puts a hidden enemy back into play at a random point near the craft. Both placers share
 * startPlacer(), which copies the stage bounds and hides the enemy, and then make one draw at
 * start and one per frame while the enemy is inactive; a rejected point is simply drawn again next
 * frame. DirectionalPlacer accepts points on the side named by the stage's direction code,
 * FreePlacer on any side outside a box around the craft. An enemy that is deactivated later is
 * placed again the same way.
 */
#include "game/enemies/random_placers.h"

#include "engine/core/world.h"
#include "game/core/stage_context.h"

// Up and down are measured along z. Diagonal codes need both axes clear of the gap, while single
// ones leave the other axis free: with a gap of 10 and the craft at 0, 0, the point -12, 3 fits
// Left but not LeftUp. None and unknown codes accept nothing.
bool inApproachSector(int32_t code, float x, float z, float cx, float cz) {
  const bool left = x <= cx - kPlacementGap, right = x >= cx + kPlacementGap;
  const bool up = z >= cz + kPlacementGap, down = z <= cz - kPlacementGap;
  switch (static_cast<ApproachCode>(code)) {
    case ApproachCode::LeftUp:
      return left && up;
    case ApproachCode::LeftDown:
      return left && down;
    case ApproachCode::RightUp:
      return right && up;
    case ApproachCode::RightDown:
      return right && down;
    case ApproachCode::Left:
      return left;
    case ApproachCode::Right:
      return right;
    case ApproachCode::Up:
      return up;
    case ApproachCode::Down:
      return down;
    case ApproachCode::None:
      break;
  }
  return false;
}

// Points on the edge count as outside. The Y bounds limit z, and the X pair comes first here,
// whereas startPlacer() takes the Y pair first.
bool insideArea(float x, float z, float minX, float maxX, float minY, float maxY) {
  return minX < x && x < maxX && minY < z && z < maxY;
}

namespace {

// The start shared by both placers: area from the stage context, enemy hidden, placer counted,
// craft found. False when the area is empty (no stage director set bounds): nothing is placed.
bool startPlacer(sky::Component& self, float& minY, float& maxY, float& minX, float& maxX,
                 sky::TransformRef& craftBody, const sky::ObjRef& mon) {
  StageContext* lv = StageContext::instance(self.world());
  if (lv) {
    minY = lv->minY;
    maxY = lv->maxY;
    minX = lv->minX;
    maxX = lv->maxX;
  }
  if (sky::GameObject* m = mon.get()) m->setActive(false);
  // The placer is counted even when the area turns out to be empty.
  if (lv) lv->placedEnemies += 1;
  if (sky::GameObject* craft = self.find("PLAYER_PLANE")) craftBody = craft;
  if (minX < maxX && minY < maxY) return true;
  self.world().log(std::string(self.typeName()) + " on \"" + self.object().name() +
                   "\": the stage has no bounds (no stage director); nothing is placed");
  return false;
}

// The enemy is out of play and a point may be drawn.
bool wantsPlacement(const sky::ObjRef& mon, const sky::TransformRef& craftBody, bool hasArea) {
  sky::GameObject* m = mon.get();
  // Callers rely on this test before they read the craft's position or call place(), neither of
  // which checks for null.
  return hasArea && m && !m->activeSelf() && craftBody.get();
}

// A point drawn uniformly in the square of kPlacementReach around the craft, at its height.
sky::Vec3 drawAround(sky::World& w, sky::Vec3 c) {
  float x = w.random().range(c.x - kPlacementReach, c.x + kPlacementReach);
  float z = w.random().range(c.z - kPlacementReach, c.z + kPlacementReach);
  return {x, c.y, z};
}

void place(const sky::ObjRef& mon, sky::Vec3 p) {
  sky::GameObject* m = mon.get();
  m->setPosition(p);
  m->setActive(true);
}

}  // namespace

void DirectionalPlacer::fields(sky::FieldVisitor& v) {
  v.field("minY", minY);
  v.field("maxY", maxY);
  v.field("minX", minX);
  v.field("maxX", maxX);
  v.field("newX", newX);
  v.field("newY", newY);
  v.field("newZ", newZ);
  v.field("px", px);
  v.field("pz", pz);
  v.field("PP", craft);
  v.field("mon", mon);
}

void DirectionalPlacer::start() {
  hasArea_ = startPlacer(*this, minY, maxY, minX, maxX, craft, mon);
  attempt();
}

void DirectionalPlacer::update() {
  attempt();
}

void DirectionalPlacer::attempt() {
  if (!wantsPlacement(mon, craft, hasArea_)) return;
  const sky::Vec3 c = craft->position();
  // The drawn point is kept in the fields because recol() reads it from there.
  const sky::Vec3 p = drawAround(world(), c);
  newX = p.x;
  newY = p.y;
  newZ = p.z;
  StageContext* lv = StageContext::instance(world());
  const int32_t code = lv ? lv->directionCode : 0;
  if (inApproachSector(code, newX, newZ, c.x, c.z)) recol();
}

void DirectionalPlacer::recol() {
  if (!mon.get() || !insideArea(newX, newZ, minX, maxX, minY, maxY)) return;
  place(mon, {newX, newY, newZ});
}

void FreePlacer::fields(sky::FieldVisitor& v) {
  v.field("minY", minY);
  v.field("maxY", maxY);
  v.field("minX", minX);
  v.field("maxX", maxX);
  v.field("PP", craft);
  v.field("mon", mon);
}

void FreePlacer::start() {
  hasArea_ = startPlacer(*this, minY, maxY, minX, maxX, craft, mon);
  attempt();
}

void FreePlacer::update() {
  attempt();
}

void FreePlacer::attempt() {
  if (!wantsPlacement(mon, craft, hasArea_)) return;
  const sky::Vec3 c = craft->position();
  const sky::Vec3 p = drawAround(world(), c);
  // Clearing the box on one axis is enough: with gaps of 10 in x and 20 in z around a craft at 0,
  // 0, the point 3, 25 passes and 3, 15 is refused.
  const bool outsideBox = p.x <= c.x - kPlacementGap || p.x >= c.x + kPlacementGap ||
                          p.z <= c.z - kFreePlacementDepthGap ||
                          p.z >= c.z + kFreePlacementDepthGap;
  if (outsideBox && insideArea(p.x, p.z, minX, maxX, minY, maxY)) place(mon, p);
}
