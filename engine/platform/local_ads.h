// The local back end of the advertising client: every request with an ad unit fills at once (one
// frame later), and a shown advertisement is a full-screen card that the game draws (AdScreens):
// it counts down, may be closed early, and pays only when watched to the end.
#pragma once

#include <functional>
#include <memory>

#include "engine/platform/advertising.h"

namespace sky {

class Log;

/// Draws the advertisement card of the local back end.
class AdScreens {
 public:
  virtual ~AdScreens() = default;
  /// Shows the card of `kind`. `watched` runs once when it has been watched to the end, `closed`
  /// once when it goes away (after `watched`, or early without it). False when no card can be
  /// shown (nothing runs then).
  virtual bool showAdCard(AdKind kind, std::function<void()> watched,
                          std::function<void()> closed) = 0;
};

/// Advertisements on this machine: the game's own card.
class LocalAds : public AdvertisingClient {
 public:
  /// `enabled` false refuses every load (the setting that switches advertisements off).
  LocalAds(Log& log, bool enabled, AdScreens* screens);
  void setRequestConfiguration(const AdRequestConfiguration& config) override;
  /// The configuration of the last setRequestConfiguration.
  const AdRequestConfiguration& requestConfiguration() const { return config_; }

 protected:
  void startLoad(AdId id, const Ad& ad) override;
  void present(AdId id, const Ad& ad) override;

 private:
  Log& log_;
  bool enabled_ = true;
  AdScreens* screens_ = nullptr;
  AdRequestConfiguration config_;
  // The card may outlive the client (another owner took over): its callbacks check this first.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sky
