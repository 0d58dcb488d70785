// The walking bosses' shared machine: thirteen waypoints in two ground loops and a flight loop,
// a body that swings half a turn when told and spins in flight, and a weak point shown on the
// ground and covered in flight. BOSS_23 and its reduced twin BOSS_36 differ in a few contact rows
// and in their defeat watch.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"
#include "game/bosses/waypoint.h"

/// State of a walking boss: selects the waypoint it heads for.
enum class BOSS23_STATE : int32_t {
  T1 = 0,
  T2 = 1,
  T3 = 2,
  T4 = 3,
  T11 = 4,
  T22 = 5,
  T33 = 6,
  T44 = 7,
  T111 = 8,
  T222 = 9,
  T333 = 10,
  T444 = 11,
  T555 = 12
};
/// The twin's own copy of the state type (same members; the twin uses BOSS23_STATE).
enum class BOSS36_STATE : int32_t {
  T1 = 0,
  T2 = 1,
  T3 = 2,
  T4 = 3,
  T11 = 4,
  T22 = 5,
  T33 = 6,
  T44 = 7,
  T111 = 8,
  T222 = 9,
  T333 = 10,
  T444 = 11,
  T555 = 12
};

/// Names of BOSS23_STATE's values, for scene data.
extern const sky::EnumNames kBOSS23_STATENames;

/// The shared machine of BOSS_23 and BOSS_36 (physics step, contact rows, heading).
class WalkerBoss : public sky::Component, public NamedRoutines {
 public:
  /// Number of waypoints (one per state, in state order).
  static constexpr int kWaypoints = 13;
  /// Number of the declared, unused heading flags target01_ON … target44_ON.
  static constexpr int kOnFlags = 8;

  BOSS23_STATE BS23 = BOSS23_STATE::T1;        ///< Current state; selects the waypoint.
  int32_t patten_COUNT = 0;                    ///< Arrivals at target01 since the last loop switch.
  sky::Ref<sky::Animator> animator;            ///< The boss object's own animation player.
  sky::ObjRef BODY;                            ///< The model that turns.
  sky::ObjRef BODY_ENERGY;                     ///< The part whose loss defeats the boss.
  std::array<sky::ObjRef, kWaypoints> target;  ///< target01 … target555, in state order.
  std::array<float, kWaypoints> targetSpeed{};  ///< Speed toward each, units per second.
  std::array<bool, kOnFlags> targetOn{};        ///< Declared, not used.
  bool LEFT_ROTATE_ON = false;                  ///< Selects the half the body rests in.
  bool FLY_ROTATE_ON = false;                   ///< True during the flight loop: the body spins.
  sky::ObjRef M_all;            ///< Shown on the ground, hidden in flight (BOSS_23 only).
  sky::ObjRef BODY_ENERGY_OBJ;  ///< Shown while the weak point is exposed.
  sky::ObjRef DAMAGE_BOX;       ///< Shown while the weak point is covered.
  sky::ObjRef WIND;             ///< Shown during the flight loop.
  sky::ObjRef BOSS_COIN;        ///< Coin reward.
  sky::ObjRef MISSION_CL;       ///< Stage-clear object.

  /// Field name of waypoint k ("target01" … "target555").
  static const char* waypointName(int k);

  /// Takes the animation player on the boss object.
  void awake() override;
  /// Fires "RUN" and starts the defeat watch.
  void start() override;
  /// Steps toward the state's waypoint and turns the body.
  void fixedUpdate() override;
  /// Applies the row of every waypoint that is the touched object.
  void onContactEnter(sky::GameObject& other) override;
  bool startNamed(std::string_view name) override;

  /// The defeat watch (polls every second).
  virtual sky::Routine Paten1() = 0;

 protected:
  /// Lists the fields in declaration order; `withMall` lists M_all.
  void listFields(sky::FieldVisitor& v, bool withMall);
  /// The contact row of waypoint k (BOSS_23's rows; the twin overrides some).
  virtual void arrive(int k);
  /// Fires `name` on the boss's animation player.
  void fire(const char* name) { boss::fire(animator.get(), name); }
  /// Shows the weak point and hides its cover.
  void exposeWeakPoint();
  /// Sets every waypoint speed to 0.
  void freeze() { targetSpeed.fill(0.f); }

 private:
  waypoint::MissingLog missing_;
};
