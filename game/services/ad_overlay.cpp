/*
 * Runs one advertisement card from begin to its closing and reports back through two callbacks.
 * Each update adds real time to elapsed_, and the watched callback fires when the total for the
 * card's kind is reached. The closed callback fires from close or from onDestroy, whichever comes
 * first, with closed_ as the shared guard. The display is redrawn from this state by show.
 */
#include "game/services/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace {
// Text keys of the card.
constexpr const char* kRewardNote = "services.ad.reward_note";
constexpr const char* kInterstitialNote = "services.ad.thanks";
constexpr const char* kEarnedNote = "services.ad.earned";
constexpr const char* kSkipLabel = "services.ad.skip";
constexpr const char* kCloseLabel = "services.ad.close";
constexpr const char* kCollectLabel = "services.ad.collect";
}  // namespace

void AdOverlay::fields(sky::FieldVisitor& v) {
  v.field("REWARDED_SECONDS", rewardedSeconds, sky::FieldRange{0.5, 60});
  v.field("INTERSTITIAL_SECONDS", interstitialSeconds, sky::FieldRange{0.5, 60});
  v.field("COUNTDOWN", countdown);
  v.field("NOTE", note);
  v.field("BAR", bar);
  v.field("CLOSE_LABEL", closeLabel);
}

void AdOverlay::begin(sky::AdKind kind, std::function<void()> watched,
                      std::function<void()> closed) {
  kind_ = kind;
  elapsed_ = 0;
  watched_ = closed_ = false;
  onWatched_ = std::move(watched);
  onClosed_ = std::move(closed);
  show();
}

float AdOverlay::total() const {
  return kind_ == sky::AdKind::Rewarded ? rewardedSeconds : interstitialSeconds;
}

float AdOverlay::remaining() const {
  return std::max(0.f, total() - elapsed_);
}

void AdOverlay::show() {
  const bool rewarded = kind_ == sky::AdKind::Rewarded;
  // Rounding up keeps the last second visible: 4.2 seconds left reads 5, and 0 appears only when
  // the time is used up.
  if (countdown) countdown->text = std::to_string(static_cast<int>(std::ceil(remaining())));
  if (bar) bar->fillAmount = std::clamp(elapsed_ / total(), 0.f, 1.f);
  if (note)
    note->textKey = watched_ && rewarded ? kEarnedNote : rewarded ? kRewardNote : kInterstitialNote;
  if (closeLabel)
    closeLabel->textKey = !watched_ && rewarded  ? kSkipLabel
                          : watched_ && rewarded ? kCollectLabel
                                                 : kCloseLabel;
  if (countdown) countdown->object().setActive(!watched_);
}

void AdOverlay::update() {
  if (closed_) return;
  // Real time: on a result panel game time stands still.
  elapsed_ += world().time().unscaledDeltaTime;
  // The flag is set before the callback and keeps later frames from reporting the end again; the
  // card itself stays until it is closed.
  if (!watched_ && elapsed_ >= total()) {
    watched_ = true;
    if (onWatched_) onWatched_();
  }
  show();
}

void AdOverlay::close() {
  if (closed_) return;
  // Set before the callback and the destruction, so that neither a nested close nor onDestroy
  // reports the closing a second time.
  closed_ = true;
  if (onClosed_) onClosed_();
  world().destroy(&object());
}

void AdOverlay::onDestroy() {
  if (closed_) return;
  closed_ = true;
  if (onClosed_) onClosed_();
}

void AdCloseButton::onPointerUpAsButton() {
  if (AdOverlay* card = object().getInParent<AdOverlay>()) card->close();
}
