// The account row of the lobby's settings panel: a line that says where the profile is kept (the
// data folder, this browser, or the server), and the sign-out / sign-in button, whose Logout
// flags follow the sign-in state so that one button does what its label says.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/display/display.h"

class SignInButton;

/// Keeps the row's texts and its button's role in step with the sign-in state.
class AccountRow : public sky::Component {
  SKY_COMPONENT(AccountRow, "AccountRow")
 public:
  /// The line "Kept in …".
  sky::Ref<sky::TextDisplay> whereText;
  /// The sign-out / sign-in button and its label.
  sky::Ref<SignInButton> button;
  sky::Ref<sky::TextDisplay> buttonLabel;
  /// The longest place shown, in characters; a longer one keeps its end.
  int32_t placeChars = 30;

  void fields(sky::FieldVisitor& v) override;
  void update() override;
};

/// `place` for a line of `maxChars` characters (UTF-8 aware): the home folder `home` at its
/// start becomes "~", an address loses its "http://" or "https://", and what is still too long
/// keeps its end after "…", cut at a '/' where one is near.
std::string shortenPlace(std::string_view place, std::string_view home, std::size_t maxChars);
