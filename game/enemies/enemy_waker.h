// EP_CTRL: wakes an enemy or group a delay after the start volume reaches it, optionally mirrored.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

/// Activates EP Shotrate seconds after each contact with the start volume ("EP_START").
class EnemyWaker : public sky::Component {
  SKY_COMPONENT(EnemyWaker, "EP_CTRL")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<EnemyWaker>> routines();
  sky::ObjRef enemy;           ///< The enemy or group to wake.
  float wakeDelay = 0;         ///< Delay between the contact and the wake-up, seconds.
  float unusedCreate = 0;      ///< Not read.
  int32_t unusedCount = 0;     ///< Not read.
  int32_t unusedCountMax = 0;  ///< Not read.
  bool on = false;             ///< Set once triggered.
  bool entering = false;       ///< Not read.
  bool swayedLeft = false;     ///< Mirror the group (half turn of its EP_003_ASS target_ALL).

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;

  /// Waits Shotrate, then activates EP.
  sky::Routine phaseOne();
};
