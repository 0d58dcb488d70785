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
enum class WalkerState : int32_t {
  FirstLoop1 = 0,
  FirstLoop2 = 1,
  FirstLoop3 = 2,
  FirstLoop4 = 3,
  SecondLoop1 = 4,
  SecondLoop2 = 5,
  SecondLoop3 = 6,
  SecondLoop4 = 7,
  Flight1 = 8,
  Flight2 = 9,
  Flight3 = 10,
  Flight4 = 11,
  Flight5 = 12
};
/// The twin's own copy of the state type (same members; the twin uses BOSS23_STATE).
enum class GroundWalkerState : int32_t {
  FirstLoop1 = 0,
  FirstLoop2 = 1,
  FirstLoop3 = 2,
  FirstLoop4 = 3,
  SecondLoop1 = 4,
  SecondLoop2 = 5,
  SecondLoop3 = 6,
  SecondLoop4 = 7,
  Flight1 = 8,
  Flight2 = 9,
  Flight3 = 10,
  Flight4 = 11,
  Flight5 = 12
};

/// Names of BOSS23_STATE's values, for scene data.
extern const sky::EnumNames kWalkerStateNames;

/// The shared machine of BOSS_23 and BOSS_36 (physics step, contact rows, heading).
class WalkerBoss : public sky::Component {
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<WalkerBoss>> routines();
  /// Number of waypoints (one per state, in state order).
  static constexpr int kWaypoints = 13;
  /// Number of the declared, unused heading flags target01_ON … target44_ON.
  static constexpr int kOnFlags = 8;

  WalkerState state = WalkerState::FirstLoop1;  ///< Current state; selects the waypoint.
  int32_t arrivals = 0;                        ///< Arrivals at target01 since the last loop switch.
  sky::Ref<sky::Animator> animator;            ///< The boss object's own animation player.
  sky::ObjRef body;                            ///< The model that turns.
  sky::ObjRef core;                            ///< The part whose loss defeats the boss.
  std::array<sky::ObjRef, kWaypoints> target;  ///< target01 … target555, in state order.
  std::array<float, kWaypoints> targetSpeed{};  ///< Speed toward each, units per second.
  std::array<bool, kOnFlags> targetOn{};        ///< Declared, not used.
  bool restsLeft = false;                       ///< Selects the half the body rests in.
  bool flying = false;                          ///< True during the flight loop: the body spins.
  sky::ObjRef groundLook;     ///< Shown on the ground, hidden in flight (BOSS_23 only).
  sky::ObjRef weakPointLook;  ///< Shown while the weak point is exposed.
  sky::ObjRef coverBox;       ///< Shown while the weak point is covered.
  sky::ObjRef wind;           ///< Shown during the flight loop.
  sky::ObjRef coinReward;     ///< Coin reward.
  sky::ObjRef stageClear;     ///< Stage-clear object.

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

  /// The defeat watch (polls every second).
  virtual sky::Routine phaseOne() = 0;

 protected:
  /// Lists the fields in declaration order; `withMall` lists M_all.
  void listFields(sky::FieldVisitor& v, bool withMall);
  /// The contact row of waypoint k (BOSS_23's rows; the twin overrides some).
  virtual void arrive(int k);
  /// Fires `name` on the boss's animation player.
  void fire(const char* name) { objects::fire(animator.get(), name); }
  /// Shows the weak point and hides its cover.
  void exposeWeakPoint();
  /// Sets every waypoint speed to 0.
  void freeze() { targetSpeed.fill(0.f); }

 private:
  waypoint::MissingLog missing_;
};

inline std::span<const sky::NamedRoutine<WalkerBoss>> WalkerBoss::routines() {
  static const sky::NamedRoutine<WalkerBoss> kList[] = {{"Paten1", &WalkerBoss::phaseOne}};
  return kList;
}
