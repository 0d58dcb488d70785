// The advertisement card of the local advertising back end: a full-screen card of our own with a
// countdown in real time (it runs on result panels, where game time stands still). Watched to
// the end it reports so (a rewarded one then pays); its close button ends it at any time, and a
// card closed early pays nothing.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "engine/platform/advertising.h"

/// The card's behaviour, on the root of the template "SERVICES_AD_CARD".
class AdOverlay : public sky::Component {
  SKY_COMPONENT(AdOverlay, "AdOverlay")
 public:
  /// Seconds a rewarded advertisement and an interstitial run before they count as watched.
  float rewardedSeconds = 5.f;
  float interstitialSeconds = 3.f;
  /// The countdown (its text is the whole seconds left).
  sky::Ref<sky::TextDisplay> countdown;
  /// The line under the advertisement: what watching it earns, then that it was earned.
  sky::Ref<sky::TextDisplay> note;
  /// The bar that fills as the advertisement runs.
  sky::Ref<sky::UIImage> bar;
  /// The close button's label (the button itself carries AD_CLOSE).
  sky::Ref<sky::TextDisplay> closeLabel;

  void fields(sky::FieldVisitor& v) override;
  /// Counts down, fills the bar and reports the end.
  void update() override;
  /// A card that goes without being closed (its scene was left) counts as closed early.
  void onDestroy() override;

  /// Starts the card of `kind`: `watched` runs once at the end of the countdown, `closed` once
  /// when the card goes.
  void begin(sky::AdKind kind, std::function<void()> watched, std::function<void()> closed);
  /// Closes the card now (before the end: nothing is earned).
  void close();
  /// The countdown reached its end.
  bool watchedToEnd() const { return watched_; }
  /// Seconds left of the countdown.
  float remaining() const;

 private:
  void show();
  float total() const;

  sky::AdKind kind_ = sky::AdKind::Interstitial;
  float elapsed_ = 0;
  bool watched_ = false;
  bool closed_ = false;
  std::function<void()> onWatched_;
  std::function<void()> onClosed_;
};

/// The card's close button: a touch release over it closes the card it belongs to.
class AdCloseButton : public sky::Component {
  SKY_COMPONENT(AdCloseButton, "AD_CLOSE")
 public:
  void onPointerUpAsButton() override;
};
