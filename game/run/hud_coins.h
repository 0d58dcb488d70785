// HUD_COIN: the HUD's coin count during a stage.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"

/// Shows the stage context's coin score of the run ("N0") on a text display each frame; after a
/// result panel paid the run, the score it collected.
class HudCoins : public sky::Component {
  SKY_COMPONENT(HudCoins, "HUD_COIN")
 public:
  /// The text that shows it (the text display on the own object when left empty).
  sky::Ref<sky::TextDisplay> text;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void lateUpdate() override;
};
