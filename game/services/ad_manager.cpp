#include "game/services/ad_manager.h"

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"
#include "game/core/stage_context.h"
#include "game/services/service_settings.h"
#include "game/shared/instance_takeover.h"

namespace {
const char* kindName(sky::AdKind k) {
  return k == sky::AdKind::Rewarded ? "rewarded advertisement" : "interstitial";
}

// The scene a result panel belongs to, as an object that goes with it: the main camera is a
// scene object in every scene that shows a panel, never a persistent one.
sky::ObjRef sceneMark(sky::World& w) {
  sky::Camera* cam = w.mainCamera();
  return cam ? sky::ObjRef(&cam->object()) : sky::ObjRef();
}
}  // namespace

void AdManager::fields(sky::FieldVisitor& v) {
  v.field("isTestMode", isTestMode);
  v.field("wait_complite", rewardPaidOut);
  v.field("rewardAdREADY", rewardAdREADY);
  v.field("interstitialUnit", interstitialUnit);
  v.field("rewardedUnit", rewardedUnit);
  v.field("interstitialTestUnit", interstitialTestUnit);
  v.field("rewardedTestUnit", rewardedTestUnit);
  v.field("testDevices", testDevices);
}

void AdManager::awake() {
  takeOverInstance(world(), *this);
  world().setInstance<RunRewards>(this);
  world().keepAcrossScenes(object().root());
}

void AdManager::start() {
  sky::AdRequestConfiguration config;
  static constexpr const char* kDeviceKeys[] = {kSettingTestDevice1, kSettingTestDevice2};
  for (size_t i = 0; i < 2; ++i) {
    std::string id =
        serviceSetting(world(), kDeviceKeys[i], i < testDevices.size() ? testDevices[i] : "");
    if (!id.empty()) config.testDeviceIds.push_back(std::move(id));
  }
  client().setRequestConfiguration(config);
  loadInterstitial();
  // A viewing can only be offered once one is loaded: the first one is asked for now.
  loadRewarded();
}

void AdManager::update() {
  if (client_) client_.get()->pump();
}

sky::AdvertisingClient& AdManager::client() {
  if (!client_) {
    screens_.reset(std::make_unique<OverlayScreens>(world()));
    client_.reset(makeAdvertisingClient(world(), screens_.get()));
  }
  return *client_.get();
}

void AdManager::setClient(std::unique_ptr<sky::AdvertisingClient> c) {
  viewings_.clear();
  frontAd = rewardAd = 0;
  client_.reset(std::move(c));
}

std::string AdManager::unitFor(sky::AdKind kind) {
  const bool rewarded = kind == sky::AdKind::Rewarded;
  const char* key = isTestMode
                        ? (rewarded ? kSettingRewardedTestUnit : kSettingInterstitialTestUnit)
                        : (rewarded ? kSettingRewardedUnit : kSettingInterstitialUnit);
  const std::string& scene = isTestMode ? (rewarded ? rewardedTestUnit : interstitialTestUnit)
                                        : (rewarded ? rewardedUnit : interstitialUnit);
  std::string unit = serviceSetting(world(), key, scene);
  if (unit.empty())
    world().log(std::string("ads: no ") + (isTestMode ? "test" : "release") + " ad unit for the " +
                kindName(kind) + " is configured (setting " + key + "); nothing is requested");
  return unit;
}

sky::AdId AdManager::renew(sky::AdId& held, sky::AdKind kind) {
  sky::AdvertisingClient& c = client();
  // The one held now goes, unless it is being shown: its events still reach its handlers.
  if (held && !viewings_.count(held)) c.destroy(held);
  held = 0;
  const std::string unit = unitFor(kind);
  if (unit.empty()) return 0;
  held = c.create(kind, unit);
  c.load(held, adRequest());
  sky::Ref<AdManager> self(this);
  c.onClosed(held, [self] {
    if (AdManager* am = self.get()) am->forgetEndedViewings();
  });
  return held;
}

void AdManager::loadInterstitial() {
  renew(frontAd, sky::AdKind::Interstitial);
}

void AdManager::showInterstitial() {
  if (!frontAd || !client().show(frontAd)) return;
  viewings_[frontAd] = Offer{};
  loadInterstitial();
}

void AdManager::loadRewarded() {
  const sky::AdId id = renew(rewardAd, sky::AdKind::Rewarded);
  if (!id) return;
  sky::Ref<AdManager> self(this);
  client().onRewardEarned(id, [self, id](sky::AdReward) {
    if (AdManager* am = self.get()) am->rewardEarned(id);
  });
}

void AdManager::showRewarded() {
  if (!rewardReady() || !client().show(rewardAd)) {
    world().log("ads: no rewarded advertisement is loaded; nothing shown");
    return;
  }
  Offer viewing = offer_;
  if (!viewing.scene) viewing.amount = 0;
  viewings_[rewardAd] = viewing;
  loadRewarded();
}

sky::Routine AdManager::phaseOne() {
  co_await sky::wait(kPollWait);
  rewardAdREADY = rewardReady();
  startRoutine(&AdManager::phaseOne);
}

bool AdManager::rewardReady() const {
  return rewardAd != 0 && client_ && client_.get()->loaded(rewardAd);
}

void AdManager::offerReward(float amount) {
  offer_ = Offer{amount, sceneMark(world()), ++offers_};
  rewardPaidOut = false;
}

float AdManager::offeredReward() const {
  return offer_.scene ? offer_.amount : 0.f;
}

void AdManager::rewardEarned(sky::AdId id) {
  auto it = viewings_.find(id);
  const Offer viewing = it != viewings_.end() ? it->second : Offer{};
  DataManager* dm = DataManager::instance(world());
  if (dm) {
    dm->nowPlayer.coin += viewing.amount;
    dm->saveProfile();
  }
  // The panel that offered it shows the doubled amount, and a further viewing pays that; a
  // reward that arrives once its scene is left changes nothing of the run now under way, nor
  // marks a later panel's offer as paid.
  if (viewing.serial != 0 && viewing.serial == offer_.serial && offer_.scene) {
    offer_.amount = viewing.amount * 2;
    if (StageContext* lv = StageContext::instance(world())) lv->coinScore = offer_.amount;
    rewardPaidOut = true;
  }
  rewardAdREADY = false;
  forgetEndedViewings();
}

void AdManager::forgetEndedViewings() {
  if (!client_) return;
  std::erase_if(viewings_, [this](const auto& v) { return !client_.get()->known(v.first); });
}

std::span<const sky::NamedRoutine<AdManager>> AdManager::routines() {
  static const sky::NamedRoutine<AdManager> kList[] = {{"Paten1", &AdManager::phaseOne}};
  return kList;
}
