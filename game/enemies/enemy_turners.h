// One-line enemy motion: a launcher that sends its drone at the craft again and again, a marker
// that keeps jumping under the craft, turrets that turn toward the craft, and a part that always
// faces straight down.
#pragma once

#include "engine/core/component.h"

/// Launcher: its drone `mob` flies forward at EP_speed; every RETURN_time the launcher turns to
/// the craft and sends the drone off again from its own placement.
class DroneLauncher : public sky::Component {
  SKY_COMPONENT(DroneLauncher, "Z_RETURN")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<DroneLauncher>> routines();
  sky::TransformRef craft;  ///< The craft "PLAYER_PLANE".
  sky::TransformRef mob;    ///< The drone.
  float flightSpeed = 4;    ///< Drone speed, units per second.
  float interval = 11;      ///< Seconds between launches.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;

  /// Endless: wait, turn to the craft, put the drone on the launcher and activate it.
  sky::Routine phaseOne();
};

/// Marker that jumps under the craft (at height 0) when enabled and every RETURN_time after.
class CraftMarker : public sky::Component {
  SKY_COMPONENT(CraftMarker, "Z_PP_FLLOW")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<CraftMarker>> routines();
  sky::TransformRef craft;  ///< The craft "PLAYER_PLANE".
  float interval = 11;      ///< Seconds between jumps.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;

  /// Endless: wait RETURN_time, jump under the craft.
  sky::Routine phaseOne();

 private:
  void jump();
};

/// Each frame turns toward the craft with factor rotate_speed.
class TurnToCraft : public sky::Component {
  SKY_COMPONENT(TurnToCraft, "Z_ROTATE")
 public:
  sky::TransformRef craft;  ///< The craft "PLAYER_PLANE", found before the first frame.
  float turnFactor = 0;     ///< Turn factor.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
};

/// Each frame, while the craft is found, turns toward it with factor speed.
class FaceCraft : public sky::Component {
  SKY_COMPONENT(FaceCraft, "EP_LOOKAT")
 public:
  sky::TransformRef craft;  ///< The craft "PLAYER_PLANE", found before the first frame.
  float speed = 0;          ///< Turn factor.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
};

/// Each frame sets its world rotation to Euler (90°, 0, 0): facing straight down.
class FaceDown : public sky::Component {
  SKY_COMPONENT(FaceDown, "Z_FORNT")
 public:
  void update() override;
};

/// Turn factor of the launcher's aim.
inline constexpr float kLauncherTurn = 55.f;
