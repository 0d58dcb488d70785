// Developer aids of the game services, active only when the game runs with --dev: testlogin (a
// sign-in test display), SAVE_DELETE (a button that fills the craft's energy or speeds time up)
// and delete (reloads the profile from the save file).
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"

class CraftEnergy;

/// Sign-in test display: at creation it signs out and signs in again without saved games, with
/// the client's debug log on, and shows the player's name or the error.
class SignInTest : public sky::Component {
  SKY_COMPONENT(SignInTest, "testlogin")
 public:
  /// The result text.
  sky::Ref<sky::TextDisplay> status;
  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  /// Signs out and writes "Logout".
  void signOut();
};

/// Test button: full energy and/or triple speed, on a touch release over it.
class DeveloperCheatButton : public sky::Component {
  SKY_COMPONENT(DeveloperCheatButton, "SAVE_DELETE")
 public:
  /// The craft's energy (found at the touch).
  sky::Ref<CraftEnergy> craftEnergy;
  /// Fill the craft's energy to 99999.
  bool fillEnergy = false;
  /// Set the time scale to 3.
  bool speedUp = false;
  void fields(sky::FieldVisitor& v) override;
  void onPointerUpAsButton() override;
};

/// Reloads the profile from the save file on a touch press over it and writes "good".
class ReloadProfileButton : public sky::Component {
  SKY_COMPONENT(ReloadProfileButton, "delete")
 public:
  /// The result text.
  sky::Ref<sky::TextDisplay> level;
  void fields(sky::FieldVisitor& v) override;
  void onPointerDown() override;
};
