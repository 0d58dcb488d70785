// The stage HUD's sides: the pause button on the left or on the right, as the player's hands
// settings ask.
#pragma once

#include "engine/core/component.h"

/// On a HUD's root. When the run's pause button belongs on the left, its side items (the
/// children anchored to the left or right edge: the pause button, the energy and coin rows, the
/// clock) are mirrored to the other side as the HUD is built, and their texts' alignment turned,
/// so the pause button and the items beside it trade places and never overlap. Centred items stay.
class HudSideSwap : public sky::Component {
  SKY_COMPONENT(HudSideSwap, "HUD_SIDE_SWAP")
 public:
  void awake() override;
};
