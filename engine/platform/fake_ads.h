// An advertising client for tests, scriptable per call: loads that fill after some frames or
// fail, and viewings that are watched to the end, abandoned, or left open until the test ends
// them, with the reward and the closed event arriving as late as the script says.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/platform/advertising.h"
#include "engine/platform/fake_game_services.h"

namespace sky {

/// How a shown advertisement goes.
struct FakeViewing {
  enum class End { Watched, Abandoned, Open };
  End end = End::Watched;
  /// Frames until the reward arrives (a watched rewarded viewing).
  int rewardLatency = 1;
  /// Frames until the closed event arrives.
  int closeLatency = 1;
};

/// A scriptable advertising client.
class FakeAds : public AdvertisingClient {
 public:
  /// The next load answers `reply` (FakeFault::None fills it, anything else fails it).
  void scriptLoad(FakeReply reply) { loads_.push_back(reply); }
  /// The next show goes as `viewing` says.
  void scriptViewing(FakeViewing viewing) { viewings_.push_back(viewing); }
  /// Ends the viewing left open (FakeViewing::End::Open): watched to the end or abandoned.
  void endOpenViewing(bool watched);

  void setRequestConfiguration(const AdRequestConfiguration& c) override { config = c; }

  /// The last request configuration.
  AdRequestConfiguration config;
  /// Ad units of every load, in order.
  std::vector<std::string> loadedUnits;
  /// Kinds of every show, in order.
  std::vector<AdKind> shown;

 protected:
  void startLoad(AdId id, const Ad& ad) override;
  void present(AdId id, const Ad& ad) override;

 private:
  std::deque<FakeReply> loads_;
  std::deque<FakeViewing> viewings_;
  AdId open_ = 0;
};

}  // namespace sky
