/*
 * Answers each ad load on the spot, from the setting and the ad unit alone, and shows an ad by
 * passing showAdCard two callbacks that lead back to earnReward and finishViewing.
 */
#include "engine/platform/local_ads.h"

#include "engine/platform/platform.h"

namespace sky {

LocalAds::LocalAds(Log& log, bool enabled, AdScreens* screens)
    : log_(log), enabled_(enabled), screens_(screens) {}

void LocalAds::setRequestConfiguration(const AdRequestConfiguration& config) {
  config_ = config;
}

void LocalAds::startLoad(AdId id, const Ad& ad) {
  if (!enabled_) {
    log_.write("ads: load refused: advertisements are switched off");
    finishLoad(id, false);
  } else if (ad.unitId.empty()) {
    log_.write("ads: load refused: no ad unit");
    finishLoad(id, false);
  } else {
    finishLoad(id, true);
  }
}

void LocalAds::present(AdId id, const Ad& ad) {
  // Holds no ownership, so it expires with the client; the callbacks must test it before they
  // touch `this`.
  std::weak_ptr<int> alive = alive_;
  const bool shown = screens_ && screens_->showAdCard(
                                     ad.kind,
                                     [this, alive, id] {
                                       if (!alive.expired()) earnReward(id);
                                     },
                                     [this, alive, id] {
                                       if (!alive.expired()) finishViewing(id);
                                     });
  // A card that was not shown runs no callback, so the viewing has to be finished here.
  if (!shown) {
    log_.write("ads: the advertisement card cannot be shown");
    finishViewing(id);
  }
}

}  // namespace sky
