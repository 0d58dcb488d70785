#include "game/services/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(AdOverlay);
SKY_REGISTER_COMPONENT(AD_CLOSE);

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
  v.field("REWARDED_SECONDS", REWARDED_SECONDS, sky::FieldRange{0.5, 60});
  v.field("INTERSTITIAL_SECONDS", INTERSTITIAL_SECONDS, sky::FieldRange{0.5, 60});
  v.field("COUNTDOWN", COUNTDOWN);
  v.field("NOTE", NOTE);
  v.field("BAR", BAR);
  v.field("CLOSE_LABEL", CLOSE_LABEL);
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
  return kind_ == sky::AdKind::Rewarded ? REWARDED_SECONDS : INTERSTITIAL_SECONDS;
}

float AdOverlay::remaining() const {
  return std::max(0.f, total() - elapsed_);
}

void AdOverlay::show() {
  const bool rewarded = kind_ == sky::AdKind::Rewarded;
  if (COUNTDOWN) COUNTDOWN->text = std::to_string(static_cast<int>(std::ceil(remaining())));
  if (BAR) BAR->fillAmount = std::clamp(elapsed_ / total(), 0.f, 1.f);
  if (NOTE)
    NOTE->textKey = watched_ && rewarded ? kEarnedNote : rewarded ? kRewardNote : kInterstitialNote;
  if (CLOSE_LABEL)
    CLOSE_LABEL->textKey = !watched_ && rewarded  ? kSkipLabel
                           : watched_ && rewarded ? kCollectLabel
                                                  : kCloseLabel;
  if (COUNTDOWN) COUNTDOWN->object().setActive(!watched_);
}

void AdOverlay::update() {
  if (closed_) return;
  // Real time: on a result panel game time stands still.
  elapsed_ += world().time().unscaledDeltaTime;
  if (!watched_ && elapsed_ >= total()) {
    watched_ = true;
    if (onWatched_) onWatched_();
  }
  show();
}

void AdOverlay::close() {
  if (closed_) return;
  closed_ = true;
  if (onClosed_) onClosed_();
  world().destroy(&object());
}

void AdOverlay::onDestroy() {
  if (closed_) return;
  closed_ = true;
  if (onClosed_) onClosed_();
}

void AD_CLOSE::onPointerUpAsButton() {
  if (AdOverlay* card = object().getInParent<AdOverlay>()) card->close();
}
