// Timed presence of stage objects: ZZ_ACTIVE_TRUE shows an object once after a wait, ZZ_HIDE
// blinks one endlessly.
#pragma once

#include "engine/core/component.h"

/// Activates OBJ_1 WAIT_TIME seconds after its own first frame (once).
class ShowAfterWait : public sky::Component {
  SKY_COMPONENT(ShowAfterWait, "ZZ_ACTIVE_TRUE")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<ShowAfterWait>> routines();
  sky::ObjRef shown;    ///< Object to show (optional).
  float waitTime = 30;  ///< Seconds before it appears.

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Waits WAIT_TIME, then activates OBJ_1.
  sky::Routine phaseOne();
};

/// Hides OBJ1 HIDE_TIME seconds, shows it ONENABLE_TIME seconds, endlessly.
class BlinkObject : public sky::Component {
  SKY_COMPONENT(BlinkObject, "ZZ_HIDE")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<BlinkObject>> routines();
  sky::ObjRef blinking;   ///< The blinking object.
  float hiddenTime = 2;   ///< Hidden time, seconds.
  float shownTime = 0.5;  ///< Shown time, seconds.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;

  /// The endless blink.
  sky::Routine phaseOne();

 private:
  bool started_ = false;
};
