// The lock shown on a hangar tile whose craft the progress has not unlocked yet.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"

/// Shows LOCK while the tile's selection BUTTON is hidden, with the stage that unlocks craft
/// NUMBER (a wingman when MINI is set) in STAGE_TXT. A craft outside the hangar's unlock table
/// (the special craft 99) is unlocked by UNLOCK_STAGE: its button shows once that stage was
/// cleared.
class HangarLock : public sky::Component {
  SKY_COMPONENT(HangarLock, "HANGAR_LOCK")
 public:
  int32_t craftNumber = 1;            ///< Craft number of the tile.
  bool isWingman = false;             ///< The tile is a wingman's.
  sky::ObjRef button;                 ///< The selection button the hangar shows or hides.
  sky::ObjRef lock;                   ///< Shown while the button is hidden.
  sky::Ref<sky::TextMesh> stageText;  ///< The unlocking stage's number.
  /// Stage whose first clear shows BUTTON; 0: the hangar's unlock table decides.
  int32_t stageOverride = 0;

  void fields(sky::FieldVisitor& v) override;
  /// Writes the unlocking stage.
  void start() override;
  /// Takes the button's state at once when the tile is shown.
  void onEnable() override;
  /// Follows the button: the lock is up exactly while the button is hidden.
  void lateUpdate() override;

 private:
  /// The stage that unlocks the tile's craft.
  int unlockingStage() const;
  /// With UNLOCK_STAGE set: shows BUTTON exactly when the profile cleared that stage.
  void applyUnlockStage();
};
