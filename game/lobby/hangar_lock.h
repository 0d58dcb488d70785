// The lock shown on a hangar tile whose craft the progress has not unlocked yet.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"

/// Shows LOCK while the tile's selection BUTTON is hidden, with the stage that unlocks craft
/// NUMBER (a wingman when MINI is set) in STAGE_TXT.
class HANGAR_LOCK : public sky::Component {
  SKY_COMPONENT(HANGAR_LOCK)
 public:
  int32_t NUMBER = 1;                 ///< Craft number of the tile.
  bool MINI = false;                  ///< The tile is a wingman's.
  sky::ObjRef BUTTON;                 ///< The selection button the hangar shows or hides.
  sky::ObjRef LOCK;                   ///< Shown while the button is hidden.
  sky::Ref<sky::TextMesh> STAGE_TXT;  ///< The unlocking stage's number.

  void fields(sky::FieldVisitor& v) override;
  /// Writes the unlocking stage.
  void start() override;
  /// Takes the button's state at once when the tile is shown.
  void onEnable() override;
  /// Follows the button: the lock is up exactly while the button is hidden.
  void lateUpdate() override;
};
