// The back key (Escape on a keyboard, a phone's back key) on the game's screens: each screen
// marks the buttons that answer it, and the key touches the one in charge as a finger would.
// (In a stage the pause button answers the key itself, game/run/pause.h.)
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace sky {
class World;
}

/// Marks a button (or a panel to show) that answers the back key. When the key goes down, of
/// every mark that can act the one with the highest ORDER acts (on a tie, the latest made: an
/// overlay over its screen): it touches its own object at its screen point, down one frame and up
/// the next, so the button's own behaviour (or the screen's manager of named buttons) acts as
/// under a finger; with SHOW set it shows that object instead. A mark can act while its object
/// is active and, for a mark in the world, in the main camera's view (a lobby slid over to its
/// stage map does not answer with the front's marks); a touch needs a free pointer (a finger
/// held down keeps it).
class BackKey : public sky::Component {
  SKY_COMPONENT(BackKey, "BACK_KEY")
 public:
  int32_t order = 0;        ///< Rank among the marks that can act: the highest acts.
  sky::ObjRef showInstead;  ///< Shown instead of touching this object.
  bool quitsApp = false;    ///< Leads to quitting the game: not offered where the app cannot quit.

  void fields(sky::FieldVisitor& v) override;
  /// On the frame the back key goes down, the mark in charge acts.
  void update() override;

  /// Whether this mark can act now.
  bool canAct() const;
  /// Acts: shows SHOW, or touches this object.
  void act();
};

/// The mark that answers the back key now, or nullptr.
BackKey* backKeyInCharge(const sky::World& world);
