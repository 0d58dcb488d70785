#include "engine/platform/advertising.h"

namespace sky {

AdId AdvertisingClient::create(AdKind kind, std::string unitId) {
  const AdId id = next_++;
  Ad& ad = ads_[id];
  ad.kind = kind;
  ad.unitId = std::move(unitId);
  return id;
}

void AdvertisingClient::load(AdId id, const AdRequest&) {
  Ad* ad = find(id);
  if (!ad || ad->state != AdState::Created) return;
  ad->state = AdState::Loading;
  startLoad(id, *ad);
}

bool AdvertisingClient::loaded(AdId id) const {
  auto it = ads_.find(id);
  return it != ads_.end() && it->second.state == AdState::Loaded;
}

bool AdvertisingClient::show(AdId id) {
  Ad* ad = find(id);
  if (!ad || ad->state != AdState::Loaded) return false;
  ad->state = AdState::Showing;
  present(id, *ad);
  return true;
}

void AdvertisingClient::onClosed(AdId id, std::function<void()> handler) {
  if (Ad* ad = find(id)) ad->closed = std::move(handler);
}

void AdvertisingClient::onRewardEarned(AdId id, std::function<void(AdReward)> handler) {
  if (Ad* ad = find(id)) ad->reward = std::move(handler);
}

void AdvertisingClient::destroy(AdId id) {
  ads_.erase(id);
}

AdvertisingClient::Ad* AdvertisingClient::find(AdId id) {
  auto it = ads_.find(id);
  return it == ads_.end() ? nullptr : &it->second;
}

void AdvertisingClient::finishLoad(AdId id, bool ok, int frames) {
  queue_.post(
      [this, id, ok] {
        if (Ad* ad = find(id); ad && ad->state == AdState::Loading)
          ad->state = ok ? AdState::Loaded : AdState::Failed;
      },
      frames);
}

void AdvertisingClient::earnReward(AdId id, int frames) {
  Ad* ad = find(id);
  // Once per viewing, and only for a rewarded advertisement that is being (or was just) shown.
  if (!ad || ad->kind != AdKind::Rewarded || ad->rewarded ||
      (ad->state != AdState::Showing && ad->state != AdState::Done))
    return;
  ad->rewarded = true;
  deliver(id, frames, [](Ad& a) -> std::function<void()> {
    if (!a.reward) return nullptr;
    return [reward = a.reward] { reward(AdReward{}); };
  });
}

void AdvertisingClient::finishViewing(AdId id, int frames) {
  Ad* ad = find(id);
  if (!ad || ad->state != AdState::Showing) return;
  ad->state = AdState::Done;
  deliver(id, frames, [](Ad& a) {
    a.closedSent = true;
    return a.closed;
  });
}

void AdvertisingClient::deliver(AdId id, int frames,
                                std::function<std::function<void()>(Ad&)> take) {
  ++find(id)->pending;
  queue_.post(
      [this, id, take = std::move(take)] {
        Ad* a = find(id);
        if (!a) return;
        --a->pending;
        // The handler is taken before the advertisement may be forgotten, and runs last.
        std::function<void()> handler = take(*a);
        forgetWhenDone(id);
        if (handler) handler();
      },
      frames);
}

void AdvertisingClient::forgetWhenDone(AdId id) {
  // An advertisement is shown once: it is forgotten when its viewing closed and every event of
  // it went out (a late reward still finds it after the closed event).
  Ad* a = find(id);
  if (a && a->state == AdState::Done && a->closedSent && a->pending == 0) ads_.erase(id);
}

}  // namespace sky
