// AD_BUTTON: the rewarded advertisement's button on the result panels (an interface image that
// takes touches). It shows, and takes touches, only while a viewing can be offered (a rewarded
// advertisement is loaded and the panel has paid the run something), and starts the viewing on
// a touch release.
#pragma once

#include "engine/core/component.h"

/// The result panels' offer of a rewarded viewing.
class AdButton : public sky::Component {
  SKY_COMPONENT(AdButton, "AD_BUTTON")
 public:
  /// Shows the button's image and texts exactly while a viewing is offered.
  void update() override;
  /// Starts the viewing (AdmobManager's ShowRewardAd) while one is offered.
  void onPointerUpAsButton() override;

  /// A viewing is offered now.
  bool offered() const;
  /// The button is drawn (and takes touches).
  bool shown() const { return shown_; }

 private:
  void show(bool on);
  bool shown_ = true;
};
