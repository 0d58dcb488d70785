// The rows and tabs of the settings' sight page, over the stored sight settings.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/core/sight_settings.h"

/// A row of the settings' sight page: a touch release steps the stored setting `SETTING` to its
/// next value (after the last, the first), applies it at once and shows the object of the value:
/// `CHOICES[value]`, or for an on/off setting without choices `ON` or `OFF`.
class SightSettingSwitch : public sky::Component {
  SKY_COMPONENT(SightSettingSwitch, "SIGHT_SWITCH")
 public:
  std::string setting;               ///< The stored settings key.
  sky::ObjRef active, offMark;       ///< Shown while an on/off setting is on / off.
  std::vector<sky::ObjRef> choices;  ///< Shown while the setting has that value.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void onPointerUpAsButton() override;

 private:
  void show();
};

/// A tab of the sight page: a touch release shows `SHOW` and hides `HIDE` (either may be empty).
class SightPageTab : public sky::Component {
  SKY_COMPONENT(SightPageTab, "SIGHT_TAB")
 public:
  sky::ObjRef shows, hides;

  void fields(sky::FieldVisitor& v) override;
  void onPointerUpAsButton() override;
};
