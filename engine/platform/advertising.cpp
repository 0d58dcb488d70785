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
  ++ad->pending;
  queue_.post(
      [this, id] {
        Ad* a = find(id);
        if (!a) return;
        --a->pending;
        std::function<void(AdReward)> reward = a->reward;
        forgetWhenDone(id);
        if (reward) reward(AdReward{});
      },
      frames);
}

void AdvertisingClient::finishViewing(AdId id, int frames) {
  Ad* ad = find(id);
  if (!ad || ad->state != AdState::Showing) return;
  ad->state = AdState::Done;
  ++ad->pending;
  queue_.post(
      [this, id] {
        Ad* a = find(id);
        if (!a) return;
        --a->pending;
        a->closedSent = true;
        std::function<void()> closed = a->closed;
        forgetWhenDone(id);
        if (closed) closed();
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
