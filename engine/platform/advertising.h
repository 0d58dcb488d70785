// What the game needs of an advertising client: the request configuration, interstitial and
// rewarded advertisements, their loaded flag, and the closed and reward-earned events. Back ends:
// the local one that shows a card of our own (local_ads.h) and the scriptable fake of the tests
// (fake_ads.h). Every event is delivered on the main loop, once, by `pump()`.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/completion_queue.h"

namespace sky {

/// The two kinds of advertisement.
enum class AdKind { Interstitial, Rewarded };

/// Applies to every later request.
struct AdRequestConfiguration {
  std::vector<std::string> testDeviceIds;
};

/// A plain request: no keywords, no targeting.
struct AdRequest {};

/// What a completed rewarded viewing earns (the network's own figures; the game pays its own).
struct AdReward {
  std::string type = "coins";
  double amount = 1;
};

/// An advertisement made by `create` (0: none).
using AdId = uint32_t;

/// The advertising client. Advertisements are created for an ad unit, loaded, shown once and
/// then destroyed; the events of an advertisement reach the handlers registered on it.
class AdvertisingClient {
 public:
  virtual ~AdvertisingClient() = default;

  /// Sets the configuration of all later requests.
  virtual void setRequestConfiguration(const AdRequestConfiguration& config) = 0;

  /// A new advertisement of `kind` for the ad unit `unitId`.
  AdId create(AdKind kind, std::string unitId);
  /// Starts loading it; `loaded` turns true once the network has filled it. A load that fails
  /// leaves it unusable.
  void load(AdId id, const AdRequest& request);
  /// It is loaded and not shown yet.
  bool loaded(AdId id) const;
  /// Shows a loaded advertisement; false (and nothing shown) otherwise.
  bool show(AdId id);
  /// Registers the handler of its closed event.
  void onClosed(AdId id, std::function<void()> handler);
  /// Registers the handler of its reward-earned event (rewarded advertisements), which fires once
  /// per viewing watched to the end.
  void onRewardEarned(AdId id, std::function<void(AdReward)> handler);
  /// Forgets it; its pending events are dropped.
  void destroy(AdId id);
  /// The client still holds it (an advertisement is forgotten once its viewing closed and its
  /// events went out).
  bool known(AdId id) const { return ads_.count(id) != 0; }

  /// Delivers the events that are due; the owner calls it once per frame.
  void pump() { queue_.pump(); }

 protected:
  enum class AdState { Created, Loading, Loaded, Failed, Showing, Done };
  struct Ad {
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    AdState state = AdState::Created;
    std::function<void()> closed;
    std::function<void(AdReward)> reward;
    bool rewarded = false;    // the viewing's reward went out (or is on its way)
    bool closedSent = false;  // the closed event went out
    int pending = 0;          // events on their way
  };

  /// The back end starts filling `id`; it later calls finishLoad.
  virtual void startLoad(AdId id, const Ad& ad) = 0;
  /// The back end shows `id`; it later calls finishViewing.
  virtual void present(AdId id, const Ad& ad) = 0;

  /// The load of `id` ended after `frames` pumps (loaded or failed).
  void finishLoad(AdId id, bool ok, int frames = 1);
  /// The reward of the viewing of `id`, delivered after `frames` pumps (once per viewing).
  void earnReward(AdId id, int frames = 1);
  /// The viewing of `id` closed; its closed event follows after `frames` pumps.
  void finishViewing(AdId id, int frames = 1);
  /// The advertisement, or nullptr when it was destroyed (or never made).
  Ad* find(AdId id);
  /// Forgets `id` once its viewing closed and none of its events is on its way.
  void forgetWhenDone(AdId id);
  /// Queues an event of `id` for `frames` pumps: `take` picks its handler when it is due.
  void deliver(AdId id, int frames, std::function<std::function<void()>(Ad&)> take);

  CompletionQueue queue_;

 private:
  std::map<AdId, Ad> ads_;
  AdId next_ = 1;
};

}  // namespace sky
