// The random placers of the kill-count stages: each keeps one enemy in play, putting it back at a
// random point around the craft whenever it is out of play. Z_RANDOM_TR2 takes only points of the
// approach direction published by the wave spawner; Z_RANDOM_TR any point outside a box around
// the craft. Both keep inside the stage bounds, which exist only where a stage director ran: in a
// scene without bounds they place nothing.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

/// Approach directions published by Z_EP_COOL (0: none).
enum class ApproachCode : int32_t {
  None = 0,
  LeftUp = 1,
  LeftDown = 2,
  RightUp = 3,
  RightDown = 4,
  Left = 5,
  Right = 6,
  Up = 7,
  Down = 8,
};

/// Half size of the square around the craft that points are drawn from.
inline constexpr float kPlacementReach = 22.f;
/// Least sideways or depth distance from the craft of a direction-coded point.
inline constexpr float kPlacementGap = 10.f;
/// Least depth distance from the craft of a free point (sideways: kPlacementGap).
inline constexpr float kFreePlacementDepthGap = 15.f;

/// True when (x, z) lies in the sector of `code` seen from the craft at (cx, cz); any other code
/// (0 included) accepts nothing.
bool inApproachSector(int32_t code, float x, float z, float cx, float cz);
/// True when (x, z) lies strictly inside the area minX < x < maxX, minY < z < maxY.
bool insideArea(float x, float z, float minX, float maxX, float minY, float maxY);

/// Direction-coded placer: one enemy `mon`, placed in the sector of the current direction code.
class DirectionalPlacer : public sky::Component {
  SKY_COMPONENT(DirectionalPlacer, "Z_RANDOM_TR2")
 public:
  float minY = 0;  ///< Play area in depth (z), copied from the stage context.
  float maxY = 0;
  float minX = 0;  ///< Play area sideways.
  float maxX = 0;
  float newX = 0;  ///< The last drawn point.
  float newY = 0;
  float newZ = 0;
  float px = -10;           ///< Not used for placement.
  float pz = 10;            ///< Not used for placement.
  sky::TransformRef craft;  ///< The craft "PLAYER_PLANE".
  sky::ObjRef mon;          ///< The enemy it places.

  void fields(sky::FieldVisitor& v) override;
  /// Copies the area, hides `mon`, counts itself in EP_SCORE, finds the craft, tries once.
  void start() override;
  /// One placement attempt each frame while `mon` is out of play.
  void update() override;

  /// Draws a point around the craft and places `mon` there when it qualifies.
  void attempt();
  /// Moves `mon` to the drawn point and activates it when the point is inside the area.
  void recol();

 private:
  bool hasArea_ = false;  // the stage has bounds
};

/// Free placer: one enemy `mon`, placed anywhere outside a box around the craft.
class FreePlacer : public sky::Component {
  SKY_COMPONENT(FreePlacer, "Z_RANDOM_TR")
 public:
  float minY = 0;  ///< Play area in depth (z), copied from the stage context.
  float maxY = 0;
  float minX = 0;  ///< Play area sideways.
  float maxX = 0;
  sky::TransformRef craft;  ///< The craft "PLAYER_PLANE".
  sky::ObjRef mon;          ///< The enemy it places.

  void fields(sky::FieldVisitor& v) override;
  /// Copies the area, hides `mon`, counts itself in EP_SCORE, finds the craft, tries once.
  void start() override;
  /// One placement attempt each frame while `mon` is out of play.
  void update() override;

  /// Draws a point around the craft and places `mon` there when it qualifies.
  void attempt();

 private:
  bool hasArea_ = false;  // the stage has bounds
};
