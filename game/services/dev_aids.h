// Developer aids of the game services, active only when the game runs with --dev: testlogin (a
// sign-in test display), SAVE_DELETE (a button that fills the craft's energy or speeds time up)
// and delete (reloads the profile from the save file).
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"

class PP_ENERGY;

/// Sign-in test display: at creation it signs out and signs in again without saved games, with
/// the client's debug log on, and shows the player's name or the error.
class testlogin : public sky::Component {
  SKY_COMPONENT(testlogin)
 public:
  /// The result text.
  sky::Ref<sky::TextDisplay> _status;
  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  /// Signs out and writes "Logout".
  void PlayLogout();
};

/// Test button: full energy and/or triple speed, on a touch release over it.
class SAVE_DELETE : public sky::Component {
  SKY_COMPONENT(SAVE_DELETE)
 public:
  /// The craft's energy (found at the touch).
  sky::Ref<PP_ENERGY> PP;
  /// Fill the craft's energy to 99999.
  bool ENERGY_FULL = false;
  /// Set the time scale to 3.
  bool SPEED_UP = false;
  void fields(sky::FieldVisitor& v) override;
  void onPointerUpAsButton() override;
};

/// Reloads the profile from the save file on a touch press over it and writes "good".
class delete_ : public sky::Component {
  SKY_COMPONENT(delete_, "delete")
 public:
  /// The result text.
  sky::Ref<sky::TextDisplay> level;
  void fields(sky::FieldVisitor& v) override;
  void onPointerDown() override;
};
