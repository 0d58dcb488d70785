// The immediate-mode interface of developer panels: a behaviour that offers a panel draws it
// through `ImmediateUi` in each interface pass; the front end provides the drawing (Dear ImGui)
// and does so only when the game runs with --dev.
#pragma once

#include <string_view>

namespace sky {

/// What a panel can draw, top to bottom.
class ImmediateUi {
 public:
  virtual ~ImmediateUi() = default;
  /// A button on a row of its own; true in the pass in which it is pressed.
  virtual bool button(std::string_view label) = 0;
  /// A line of text (wrapped to the panel).
  virtual void label(std::string_view text) = 0;
};

/// Implemented by a component that offers a developer panel.
class DeveloperPanel {
 public:
  virtual ~DeveloperPanel() = default;
  /// The panel's title.
  virtual const char* panelTitle() const = 0;
  /// Size of the panel's text against the normal size.
  virtual float panelScale() const { return 1.f; }
  /// Draws the panel's rows (once per interface pass).
  virtual void drawPanel(ImmediateUi& ui) = 0;
};

}  // namespace sky
