// The lobby's selection frames that follow the stored craft numbers, over the hangar's craft
// buttons.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/display/display.h"

/// The eleven craft buttons PP01 … PP11 of a selection frame.
struct CraftButtons {
  std::array<sky::ObjRef, 11> buttons{};

  /// Lists PP01 … PP11 in order.
  void listButtons(sky::FieldVisitor& v);
  /// Moves `frame` onto the button of craft number 1..11 (another number or no button: no move).
  void moveOntoButton(sky::GameObject& frame, int number) const;
};

/// Selection frame over the main craft button of the stored "PP_NUMBER".
class CraftSelectionFrame : public sky::Component, public CraftButtons {
  SKY_COMPONENT(CraftSelectionFrame, "PP_SELECT_UI")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<CraftSelectionFrame>> routines();
  /// The number last read from the stored settings.
  int32_t craftNumber = 0;
  /// Unused.
  sky::Ref<sky::TextMesh> coinTotalText;

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  void start() override;

  /// Follows the stored number every 0.05 s.
  sky::Routine followStoredCraft();
};

/// Selection frame over the wingman button of the stored "MINI_PP_NUMBER".
class WingmanSelectionFrame : public sky::Component, public CraftButtons {
  SKY_COMPONENT(WingmanSelectionFrame, "MINI_PP_SELECT_UI")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<WingmanSelectionFrame>> routines();
  /// The number last read from the stored settings.
  int32_t wingmanNumber = 0;

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  void start() override;

  /// Follows the stored number every 0.05 s.
  sky::Routine followStoredWingman();
};
