// EP_CTRL: wakes an enemy or group a delay after the start volume reaches it, optionally mirrored.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

/// Activates EP Shotrate seconds after each contact with the start volume ("EP_START").
class EP_CTRL : public sky::Component {
  SKY_COMPONENT(EP_CTRL)
 public:
  sky::ObjRef EP;            ///< The enemy or group to wake.
  float Shotrate = 0;        ///< Delay between the contact and the wake-up, seconds.
  float Creat = 0;           ///< Not read.
  int32_t EP_Count = 0;      ///< Not read.
  int32_t EP_Count_Max = 0;  ///< Not read.
  bool on = false;           ///< Set once triggered.
  bool READY_ON = false;     ///< Not read.
  bool LEFT_ON = false;      ///< Mirror the group (half turn of its EP_003_ASS target_ALL).

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;

  /// Waits Shotrate, then activates EP.
  sky::Routine Paten1();
};
