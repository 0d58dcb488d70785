// UI_FOLLOW: an interface panel that stays beside an object of the stage on the screen (the
// craft's energy panel beside the craft).
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"

/// Each frame places the UIGroup of its own object `OFFSET` reference pixels from `TARGET`'s
/// point on the screen. Where the panel would leave the screen on that side, or reach into the
/// band of `TOP_BAND` pixels at the top of the screen (the HUD), the offset is mirrored on that
/// axis; the panel then stays `MARGIN` pixels inside the screen. The panel's own elements are
/// laid out inside the group, and the group has no container above it (it is placed on the
/// screen).
class PanelFollower : public sky::Component {
  SKY_COMPONENT(PanelFollower, "UI_FOLLOW")
 public:
  /// The object followed; the parent object when not set.
  sky::ObjRef target;
  /// Reference pixels from the target's screen point to the panel's centre.
  sky::Vec2 offset{0, 110};
  /// Reference pixels at the top of the screen that the panel keeps clear of.
  float topBand = 160.f;
  /// Reference pixels the panel keeps from the screen's edges.
  float margin = 8.f;

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void lateUpdate() override;

  /// Places the panel now (done in every late frame call and when enabled).
  void place();
};
