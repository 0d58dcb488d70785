/*
 * Plays each load and show from its script queue, or with default values once that is empty, and
 * reports back through `finishLoad`, `earnReward` and `finishViewing`.
 */
#include "engine/platform/fake_ads.h"

namespace sky {

void FakeAds::startLoad(AdId id, const Ad& ad) {
  loadedUnits.push_back(ad.unitId);
  FakeReply r;
  if (!loads_.empty()) {
    r = loads_.front();
    loads_.pop_front();
  }
  if (r.fault == FakeFault::Never) return;
  // An empty unit id fails the load even when the script would fill it.
  finishLoad(id, r.fault == FakeFault::None && !ad.unitId.empty(), r.latency);
}

void FakeAds::present(AdId id, const Ad& ad) {
  shown.push_back(ad.kind);
  FakeViewing v;
  if (!viewings_.empty()) {
    v = viewings_.front();
    viewings_.pop_front();
  }
  switch (v.end) {
    case FakeViewing::End::Open:
      open_ = id;
      return;
    case FakeViewing::End::Watched:
      earnReward(id, v.rewardLatency);
      break;
    case FakeViewing::End::Abandoned:
      break;
  }
  finishViewing(id, v.closeLatency);
}

void FakeAds::endOpenViewing(bool watched) {
  // 0 means no viewing is open.
  if (open_ == 0) return;
  if (watched) earnReward(open_);
  finishViewing(open_);
  open_ = 0;
}

}  // namespace sky
