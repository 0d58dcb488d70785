// The settings panel's volume buttons: music and effect levels in steps, shown as a bar and a
// number, stored as the game's sound settings.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"

/// On a volume button: a touch release adds STEP to the music (MUSIC) or effect level, stores
/// both levels and applies them at once. The bar's x scale and the number show the level.
class VolumeButton : public sky::Component {
  SKY_COMPONENT(VolumeButton, "SOUND_LEVEL")
 public:
  bool music = false;                 ///< Music level (else the effect level).
  int32_t step = 10;                  ///< Change per touch, -100 .. 100.
  sky::TransformRef bar;              ///< Scaled in x from 0 (silent) to its full length.
  sky::Ref<sky::TextMesh> valueText;  ///< The level as a number.
  float barLength = 1;                ///< x scale of the bar at level 100.

  void fields(sky::FieldVisitor& v) override;
  /// Shows the stored level whenever the panel opens.
  void onEnable() override;
  void onPointerUpAsButton() override;

  /// The stored level this button changes, 0 .. 100.
  int level() const;

 private:
  void show();
};
