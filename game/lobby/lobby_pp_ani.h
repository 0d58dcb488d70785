// The lobby's fly-past: four shots launched one after another from behind the chosen craft,
// flying up the screen until a volume takes them back.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"

/// Launches WP1 .. WP4 from their parent's origin, DELEY_TIME apart, over and over, and flies
/// every active one along its own forward axis. Enabling and the first frame each start the
/// launch loop, so after creation two loops run side by side.
class LOBBY_PP_ANI : public sky::Component {
  SKY_COMPONENT(LOBBY_PP_ANI)
 public:
  float SPEED = 0;                     ///< Shot speed, units per second.
  float DELEY_TIME = 0;                ///< Seconds between two launches.
  float START_DELEY_TIME = 0;          ///< Seconds between the launches of Paten2.
  std::array<sky::ObjRef, 4> shots{};  ///< The four shots.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;
  void update() override;

  /// The launch loop: each shot in turn after DELEY_TIME, then again.
  sky::Routine Paten1();
  /// Shows the four shots START_DELEY_TIME apart (started by no code).
  sky::Routine Paten2();
};

/// On a fly-past shot: a start or end volume ("EP_START", "EP_END") takes it out until the next
/// launch.
class LOBBY_MISSLE : public sky::Component {
  SKY_COMPONENT(LOBBY_MISSLE)
 public:
  void onContactEnter(sky::GameObject& other) override;
};
