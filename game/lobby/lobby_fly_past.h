// The lobby's fly-past: four shots launched one after another from behind the chosen craft,
// flying up the screen until a volume takes them back.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"

/// Launches WP1 .. WP4 from their parent's origin, DELEY_TIME apart, over and over, and flies
/// every active one along its own forward axis. Enabling and the first frame each start the
/// launch loop, so after creation two loops run side by side.
class LobbyFlyPast : public sky::Component {
  SKY_COMPONENT(LobbyFlyPast, "LOBBY_PP_ANI")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<LobbyFlyPast>> routines();
  float speed = 0;                     ///< Shot speed, units per second.
  float launchInterval = 0;            ///< Seconds between two launches.
  float startInterval = 0;             ///< Seconds between the launches of Paten2.
  std::array<sky::ObjRef, 4> shots{};  ///< The four shots.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;
  void update() override;

  /// The launch loop: each shot in turn after DELEY_TIME, then again.
  sky::Routine phaseOne();
  /// Shows the four shots START_DELEY_TIME apart (started by no code).
  sky::Routine phaseTwo();
};

/// On a fly-past shot: a start or end volume ("EP_START", "EP_END") takes it out until the next
/// launch.
class FlyPastShot : public sky::Component {
  SKY_COMPONENT(FlyPastShot, "LOBBY_MISSLE")
 public:
  void onContactEnter(sky::GameObject& other) override;
};
