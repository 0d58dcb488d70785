// Timed presence of stage objects: ZZ_ACTIVE_TRUE shows an object once after a wait, ZZ_HIDE
// blinks one endlessly.
#pragma once

#include "engine/core/component.h"

/// Activates OBJ_1 WAIT_TIME seconds after its own first frame (once).
class ZZ_ACTIVE_TRUE : public sky::Component {
  SKY_COMPONENT(ZZ_ACTIVE_TRUE)
 public:
  sky::ObjRef OBJ_1;     ///< Object to show (optional).
  float WAIT_TIME = 30;  ///< Seconds before it appears.

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Waits WAIT_TIME, then activates OBJ_1.
  sky::Routine Paten1();
};

/// Hides OBJ1 HIDE_TIME seconds, shows it ONENABLE_TIME seconds, endlessly.
class ZZ_HIDE : public sky::Component {
  SKY_COMPONENT(ZZ_HIDE)
 public:
  sky::ObjRef OBJ1;           ///< The blinking object.
  float HIDE_TIME = 2;        ///< Hidden time, seconds.
  float ONENABLE_TIME = 0.5;  ///< Shown time, seconds.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;

  /// The endless blink.
  sky::Routine Paten1();

 private:
  bool started_ = false;
};
