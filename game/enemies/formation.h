// ZZ_ONENABLE: a reusable formation that flies straight for 11 s, then vanishes with its members,
// turned toward the craft for its next activation.
#pragma once

#include <vector>

#include "engine/core/component.h"

/// Reusable formation; re-activation brings back every member.
class Formation : public sky::Component {
  SKY_COMPONENT(Formation, "ZZ_ONENABLE")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<Formation>> routines();
  sky::TransformRef craft;        ///< The craft "PLAYER_PLANE", found before the first frame.
  std::vector<sky::ObjRef> ep1;   ///< The formation's members.
  float flightSpeed = 4;          ///< Forward speed, units per second.
  float unusedJumpInterval = 11;  ///< Not read (the cycle uses a fixed 11 s).

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;
  void update() override;

  /// Waits 11 s, hides the formation, re-arms its members and turns toward the craft.
  sky::Routine phaseOne();

 private:
  void turnToCraft();
  bool started_ = false;
};

/// Seconds a formation flies before it vanishes.
inline constexpr float kFormationLife = 11.f;
