/*
 * Brings a hidden enemy into play at a random point around the player's craft, inside the stage's
 * bounds. At start both placers take the bounds from the stage context, switch the enemy off and
 * look up the craft, then start and update run the same attempt. An attempt draws at most one
 * point; a point that fails a test is dropped and the next update draws again. The enemy's own
 * active flag is what asks for a placement, so an enemy switched off later is placed again.
 */
#include "game/enemies/z_random_tr.h"

#include "engine/core/world.h"
#include "game/core/ep_lv_manager.h"

SKY_REGISTER_COMPONENT(Z_RANDOM_TR2);
SKY_REGISTER_COMPONENT(Z_RANDOM_TR);

// Each edge of the gap counts as outside it: with cx = 0, x = kPlacementGap is already "right". A
// diagonal code needs both axes clear of the craft, a single direction ignores the other axis, and
// None or an unlisted code accepts no point.
bool inApproachSector(int32_t code, float x, float z, float cx, float cz) {
  const bool left = x <= cx - kPlacementGap, right = x >= cx + kPlacementGap;
  const bool up = z >= cz + kPlacementGap, down = z <= cz - kPlacementGap;
  switch (static_cast<ApproachCode>(code)) {
    case ApproachCode::LEFT_UP:
      return left && up;
    case ApproachCode::LEFT_DOWN:
      return left && down;
    case ApproachCode::RIGHT_UP:
      return right && up;
    case ApproachCode::RIGHT_DOWN:
      return right && down;
    case ApproachCode::LEFT:
      return left;
    case ApproachCode::RIGHT:
      return right;
    case ApproachCode::UP:
      return up;
    case ApproachCode::DOWN:
      return down;
    case ApproachCode::None:
      break;
  }
  return false;
}

// The limits named Y bound the world's z. The comparisons are strict, so a point on the border is
// rejected.
bool insideArea(float x, float z, float minX, float maxX, float minY, float maxY) {
  return minX < x && x < maxX && minY < z && z < maxY;
}

namespace {

// The start shared by both placers: area from the stage context, enemy hidden, placer counted,
// craft found. False when the area is empty (no stage director set bounds): nothing is placed.
bool startPlacer(sky::Component& self, float& minY, float& maxY, float& minX, float& maxX,
                 sky::TransformRef& PP, const sky::ObjRef& mon) {
  EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(self.world());
  if (lv) {
    minY = lv->minY;
    maxY = lv->maxY;
    minX = lv->minX;
    maxX = lv->maxX;
  }
  // Must come before the first attempt: wantsPlacement takes an active enemy as already in play
  // and would leave it where the scene put it.
  if (sky::GameObject* m = mon.get()) m->setActive(false);
  if (lv) lv->EP_SCORE += 1;
  if (sky::GameObject* craft = self.find("PLAYER_PLANE")) PP = craft;
  // Without a manager the bounds keep the values the fields already had, and those are judged
  // here. Equal limits count as empty.
  if (minX < maxX && minY < maxY) return true;
  self.world().log(std::string(self.typeName()) + " on \"" + self.object().name() +
                   "\": the stage has no bounds (no stage director); nothing is placed");
  return false;
}

// The enemy is out of play and a point may be drawn.
bool wantsPlacement(const sky::ObjRef& mon, const sky::TransformRef& PP, bool hasArea) {
  sky::GameObject* m = mon.get();
  return hasArea && m && !m->activeSelf() && PP.get();
}

// A point drawn uniformly in the square of kPlacementReach around the craft, at its height.
sky::Vec3 drawAround(sky::World& w, sky::Vec3 c) {
  float x = w.random().range(c.x - kPlacementReach, c.x + kPlacementReach);
  float z = w.random().range(c.z - kPlacementReach, c.z + kPlacementReach);
  return {x, c.y, z};
}

void place(const sky::ObjRef& mon, sky::Vec3 p) {
  // The caller has checked that the enemy exists. It is moved while still inactive, so it does not
  // appear at its old position first.
  sky::GameObject* m = mon.get();
  m->setPosition(p);
  m->setActive(true);
}

}  // namespace

void Z_RANDOM_TR2::fields(sky::FieldVisitor& v) {
  v.field("minY", minY);
  v.field("maxY", maxY);
  v.field("minX", minX);
  v.field("maxX", maxX);
  v.field("newX", newX);
  v.field("newY", newY);
  v.field("newZ", newZ);
  v.field("px", px);
  v.field("pz", pz);
  v.field("PP", PP);
  v.field("mon", mon);
}

void Z_RANDOM_TR2::start() {
  hasArea_ = startPlacer(*this, minY, maxY, minX, maxX, PP, mon);
  attempt();
}

void Z_RANDOM_TR2::update() {
  attempt();
}

void Z_RANDOM_TR2::attempt() {
  if (!wantsPlacement(mon, PP, hasArea_)) return;
  const sky::Vec3 c = PP->position();
  const sky::Vec3 p = drawAround(world(), c);
  // The draw is stored even when the sector test then rejects it; recol reads the point from these
  // fields.
  newX = p.x;
  newY = p.y;
  newZ = p.z;
  EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(world());
  const int32_t code = lv ? lv->EP_CREAT_ROTATE_NUM : 0;
  if (inApproachSector(code, newX, newZ, c.x, c.z)) recol();
}

void Z_RANDOM_TR2::recol() {
  if (!mon.get() || !insideArea(newX, newZ, minX, maxX, minY, maxY)) return;
  place(mon, {newX, newY, newZ});
}

void Z_RANDOM_TR::fields(sky::FieldVisitor& v) {
  v.field("minY", minY);
  v.field("maxY", maxY);
  v.field("minX", minX);
  v.field("maxX", maxX);
  v.field("PP", PP);
  v.field("mon", mon);
}

void Z_RANDOM_TR::start() {
  hasArea_ = startPlacer(*this, minY, maxY, minX, maxX, PP, mon);
  attempt();
}

void Z_RANDOM_TR::update() {
  attempt();
}

void Z_RANDOM_TR::attempt() {
  if (!wantsPlacement(mon, PP, hasArea_)) return;
  const sky::Vec3 c = PP->position();
  const sky::Vec3 p = drawAround(world(), c);
  // One axis clear of the box is enough: a point with the craft's own x still passes when its z is
  // kFreePlacementDepthGap away.
  const bool outsideBox = p.x <= c.x - kPlacementGap || p.x >= c.x + kPlacementGap ||
                          p.z <= c.z - kFreePlacementDepthGap ||
                          p.z >= c.z + kFreePlacementDepthGap;
  if (outsideBox && insideArea(p.x, p.z, minX, maxX, minY, maxY)) place(mon, p);
}
