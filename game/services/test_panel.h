// Test: the developer panel that exercises every game-services operation the game knows (sign-in,
// the cloud slot, achievements, leaderboards, events) and prints the results in its log. It draws
// itself through the immediate-mode interface, which the front end provides only when the game
// runs with --dev.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/platform/immediate_ui.h"

/// The developer panel of the game services.
class ServicesTestPanel : public sky::Component, public sky::DeveloperPanel {
  SKY_COMPONENT(ServicesTestPanel, "Test")
 public:
  /// Name of the cloud slot the panel writes.
  static constexpr const char* kSlot = "mysave";
  /// The score the panel reports.
  static constexpr int64_t kTestScore = 1000;
  /// The text the panel writes to the slot.
  static constexpr const char* kSlotText = "want data";
  /// Scale of the panel's text against the normal size.
  static constexpr float kScale = 3.f;

  /// The text shown at the bottom of the panel.
  std::string log;

  void fields(sky::FieldVisitor& v) override;
  /// The labels of the panel's buttons, top to bottom.
  static std::span<const std::string_view> buttons();
  /// Does what the button `label` does (nothing for an unknown label, or without --dev).
  void press(std::string_view label);

  // DeveloperPanel: a button per row, then the log.
  const char* panelTitle() const override { return "Test"; }
  float panelScale() const override { return kScale; }
  void drawPanel(sky::ImmediateUi& ui) override;
};
