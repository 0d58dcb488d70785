// UI_FOLLOW: an interface panel that stays beside an object of the stage on the screen (the
// craft's energy panel over the craft).
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"

/// Each frame places the UIGroup of its own object over `TARGET`'s point on the screen: `RAISE`
/// reference pixels above it, or as far below it when the panel would reach into the band of
/// `TOP_BAND` pixels at the top of the screen (the HUD); always `MARGIN` pixels inside the
/// screen. The panel's own elements are laid out inside the group.
class UI_FOLLOW : public sky::Component {
  SKY_COMPONENT(UI_FOLLOW)
 public:
  /// The object followed; the parent object when not set.
  sky::ObjRef TARGET;
  /// Reference pixels from the target's screen point to the panel's centre.
  float RAISE = 110.f;
  /// Reference pixels at the top of the screen that the panel keeps clear of.
  float TOP_BAND = 160.f;
  /// Reference pixels the panel keeps from the screen's edges.
  float MARGIN = 8.f;

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void lateUpdate() override;

  /// Places the panel now (done in every late frame call and when enabled).
  void place();
};
