// The touch behaviours of the cloud copy and the sign-in, placed on the buttons of the lobby's
// settings panel: LOAD1 loads the profile from the cloud, save1 saves it there, Logout signs out
// or in. Each acts on a touch press over its object. CLOUD_STATE tells the panel's reader whether
// the game services are signed in.
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"

/// Loads the profile from the cloud saved game.
class CloudLoadButton : public sky::Component {
  SKY_COMPONENT(CloudLoadButton, "LOAD1")
 public:
  /// SAVE_ON = false, then GameManager's Load (ignored while a cloud operation runs).
  void onPointerDown() override;
};

/// Saves the profile to the cloud saved game.
class CloudSaveButton : public sky::Component {
  SKY_COMPONENT(CloudSaveButton, "save1")
 public:
  /// SAVE_ON = true, then GameManager's Load, which goes on to the save.
  void onPointerDown() override;
};

/// Signs out and/or in.
class SignInButton : public sky::Component {
  SKY_COMPONENT(SignInButton, "Logout")
 public:
  /// The button signs in.
  bool signsIn = false;
  /// The button signs out.
  bool signsOut = false;
  void fields(sky::FieldVisitor& v) override;
  /// PlayLogout when LOGOUT is set, then GooglePlay_SignIn when LOGIN is set.
  void onPointerDown() override;
};

/// Shows on its object's text whether the player is signed in ("Signed in as NAME") or not.
class SignInStatus : public sky::Component {
  SKY_COMPONENT(SignInStatus, "CLOUD_STATE")
 public:
  /// Follows the sign-in state.
  void update() override;
};
