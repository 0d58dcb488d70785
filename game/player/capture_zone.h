// PP_GET: the capture zone that gives another craft once the craft has stayed inside long enough.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/display/display.h"
#include "game/player/craft_loader.h"

/// Capture zone: progress grows by `speed` per second while the craft ("Player") is inside and
/// drops to 0 when it leaves; at 100 the craft loader switches to craft 7 or 11 and the zone goes.
class CaptureZone : public sky::Component {
  SKY_COMPONENT(CaptureZone, "PP_GET")
 public:
  /// The capture percentage text.
  sky::Ref<sky::UIText> barText;
  /// The capture bar, fill 0 .. 1.
  sky::Ref<sky::UIImage> bar;
  /// Capture progress, 0 .. 100.
  float currentValue = 0;
  /// Progress per second of game time.
  float speed = 0;
  /// True while the craft is inside the zone.
  bool inside = false;
  /// The craft loader, found by the name "PP_SELECT_MG" before the first frame.
  sky::Ref<CraftLoader> craftLoader;
  /// Which craft the zone gives (PP_02 is not read).
  bool givesCraft2 = false, givesCraft7 = false, givesCraft11 = false;

  void fields(sky::FieldVisitor& v) override;
  /// Finds the craft loader.
  void start() override;
  /// Progress, display and capture.
  void update() override;
  /// The craft entered the zone.
  void onContactEnter(sky::GameObject& other) override;
  /// The craft left the zone: progress back to 0.
  void onContactExit(sky::GameObject& other) override;

  /// Progress at which the zone is captured.
  static constexpr float kFull = 100.f;
};
