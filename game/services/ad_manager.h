// AdmobManager: the persistent owner of the advertising client. It keeps one interstitial and one
// rewarded advertisement loaded; a rewarded viewing watched to the end pays the finished run's
// coins a second time and doubles the coin figure of the result panel.
//
// The amount a viewing pays is fixed when the result panel pays the run (`offerReward`): a
// reward that arrives late (after a replay) pays what was offered and leaves the new run alone,
// and coins picked up after the panel's conversion are not paid again. The paid flag belongs to
// the offer: each result panel's offer starts unpaid.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/platform/advertising.h"
#include "game/run/run_rewards.h"
#include "game/services/client_slot.h"
#include "game/services/overlay_screens.h"

/// Persistent singleton of the advertisements.
class AdManager : public RunRewards {
  SKY_COMPONENT(AdManager, "AdmobManager")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<AdManager>> routines();
  /// The registered instance, or nullptr.
  static AdManager* instance(sky::World& world) { return world.instance<AdManager>(); }

  /// Seconds of game time between two readiness polls of Paten1.
  static constexpr float kPollWait = 1.f;

  /// Requests use the test ad units (set), or the release ones (clear).
  bool isTestMode = false;
  /// Set once a viewing of the offer on the running result panel has paid; each new offer
  /// clears it.
  bool rewardPaidOut = false;
  /// Cleared when a reward is paid; Paten1 copies the loaded flag into it.
  bool rewardAdREADY = false;
  /// The interstitial and the rewarded advertisement held now (0: none).
  sky::AdId frontAd = 0;
  sky::AdId rewardAd = 0;

  /// Ad units; the settings of the same role override them.
  std::string interstitialUnit;
  std::string rewardedUnit;
  std::string interstitialTestUnit;
  std::string rewardedTestUnit;
  /// The two test devices registered with the client.
  std::vector<std::string> testDevices;

  void fields(sky::FieldVisitor& v) override;
  /// Registers itself (an older instance's object goes) and survives scene changes.
  void awake() override;
  /// Registers the test devices, then loads an interstitial and a rewarded advertisement.
  void start() override;
  /// Delivers the client's events.
  void update() override;

  /// Creates and loads a new interstitial.
  void loadInterstitial();
  /// Shows the loaded interstitial, then loads the next one.
  void showInterstitial();
  /// Creates and loads a new rewarded advertisement with the reward handler on it.
  void loadRewarded();
  /// Shows the loaded rewarded advertisement (paying the amount on offer when watched to the
  /// end), then loads the next one. Does nothing while none is loaded.
  void showRewarded();
  /// A plain request.
  sky::AdRequest adRequest() const { return {}; }
  /// Readiness poll: waits 1 s, copies the loaded flag of rewardAd into rewardAdREADY, again.
  sky::Routine phaseOne();

  /// A rewarded advertisement is loaded, so a viewing may be offered.
  bool rewardReady() const;
  /// The result panel of the running scene paid the run `amount` coins: a viewing from now on
  /// pays that amount once more. The new offer is not paid yet (wait_complite cleared).
  void offerReward(float amount) override;
  /// True once the offer of the running panel has been paid (wait_complite).
  bool rewardPaid() const override { return rewardPaidOut; }
  /// What a viewing pays now (0 without an offer of the running scene).
  float offeredReward() const override;

  /// The advertising client (made from the settings at the first use).
  sky::AdvertisingClient& client();
  /// Replaces the client (tests put a fake here before the first frame).
  void setClient(std::unique_ptr<sky::AdvertisingClient> client);

 private:
  struct Offer {
    float amount = 0;
    /// The scene that made the offer (its main camera); gone once that scene is left.
    sky::ObjRef scene;
    uint64_t serial = 0;
  };
  /// The unit for `kind` as the mode says; "" (logged) when none is configured.
  std::string unitFor(sky::AdKind kind);
  /// Replaces the advertisement `held` by a new one of `kind`, loading; 0 without a unit.
  sky::AdId renew(sky::AdId& held, sky::AdKind kind);
  /// The reward handler of advertisement `id`.
  void rewardEarned(sky::AdId id);
  /// Drops the viewings whose advertisement the client has forgotten (closed, events out).
  void forgetEndedViewings();

  ClientSlot<sky::AdvertisingClient> client_;
  ClientSlot<OverlayScreens> screens_;
  Offer offer_;
  uint64_t offers_ = 0;
  // The offer each viewing under way pays, by advertisement.
  std::map<sky::AdId, Offer> viewings_;
};
