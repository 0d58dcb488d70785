// Helpers of the guided missiles and the strike marker: Z_PP_STOP halts a guided missile when it
// touches an enemy it is after; Z_COLSIZE is a marker that jumps onto the craft from time to time
// and drifts after it, with growing blast volumes and a speed burst that can be started by name.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/bosses/boss_family.h"
#include "game/player/zz_guide.h"

/// Strike marker: every recol_TIME jumps to the craft and drifts after it for 0.8 s.
class Z_COLSIZE : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(Z_COLSIZE)
 public:
  sky::TransformRef PP;                  ///< The craft "PLAYER_PLANE".
  float recol_TIME = 11;                 ///< Seconds between jumps.
  sky::Ref<ZZ_GUIDE> ZG;                 ///< Missile whose speed Speed bursts.
  sky::Ref<sky::BoxCollider> col;        ///< Box grown by Paten1.
  sky::Ref<sky::BoxCollider> col2;       ///< Box pulsed by Paten2.
  sky::Ref<sky::SphereCollider> s_col;   ///< Sphere grown by Paten3.
  sky::Ref<sky::SphereCollider> s_col2;  ///< Not read.
  bool start_move = false;               ///< Drifting after the craft.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
  /// Starts "recol", "Paten1" … "Paten4" or "Speed" by name.
  bool startNamed(std::string_view name) override;

  /// Endless: wait recol_TIME, jump to the craft, drift for 0.8 s.
  sky::Routine recol();
  /// Grows col through five sizes every 0.2 s, then the long box, endlessly.
  sky::Routine Paten1();
  /// Switches col2 on for 0.1 s after every 0.1 s pause, endlessly.
  sky::Routine Paten2();
  /// Grows s_col through five radii every 0.2 s, then radius 13, endlessly.
  sky::Routine Paten3();
  /// Only waits.
  sky::Routine Paten4();
  /// ZG's speed 15 for 0.4 s, then its kept speed.
  sky::Routine Speed();
};

/// Seconds the marker drifts after each jump; its turn factor and speed meanwhile.
inline constexpr float kMarkerDrift = 0.8f;
inline constexpr float kMarkerTurn = 2.f;
inline constexpr float kMarkerSpeed = 3.f;

/// Halts the guided missile ZZ_G on touching an enemy while it has a target.
class Z_PP_STOP : public sky::Component {
  SKY_COMPONENT(Z_PP_STOP)
 public:
  sky::Ref<ZZ_GUIDE> ZZ_G;  ///< The missile.
  sky::ObjRef GM_0;         ///< Scene data, not read.

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;
};
