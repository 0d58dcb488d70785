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
class SIGHT_SWITCH : public sky::Component {
  SKY_COMPONENT(SIGHT_SWITCH)
 public:
  std::string SETTING;               ///< The stored settings key.
  sky::ObjRef ON, OFF;               ///< Shown while an on/off setting is on / off.
  std::vector<sky::ObjRef> CHOICES;  ///< Shown while the setting has that value.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void onPointerUpAsButton() override;

 private:
  void show();
};

/// A tab of the sight page: a touch release shows `SHOW` and hides `HIDE` (either may be empty).
class SIGHT_TAB : public sky::Component {
  SKY_COMPONENT(SIGHT_TAB)
 public:
  sky::ObjRef SHOW, HIDE;

  void fields(sky::FieldVisitor& v) override;
  void onPointerUpAsButton() override;
};
