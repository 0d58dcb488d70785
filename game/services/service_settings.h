// The stored settings that configure the game services and advertisements (the platform's
// settings store, "settings.json" in the data folder), and the clients they choose.
//
// Identifiers of the maker's game-services project and ad units are set on the persistent
// managers in the start-up content; a stored setting of the same role overrides them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sky {
class World;
class GameServicesClient;
class AdvertisingClient;
class ServiceScreens;
class AdScreens;
}  // namespace sky

/// "local" (the default), "online" (our server at server_url) or "off": the game services back
/// end.
inline constexpr const char* kSettingServicesBackend = "services_backend";
/// The server of the online back end ("http://127.0.0.1:8080").
inline constexpr const char* kSettingServerUrl = "server_url";
/// "local" (the default) or "off": the advertising back end.
inline constexpr const char* kSettingAdsBackend = "ads_backend";
/// The folder of the cloud saved games (default: "cloud" in the data folder).
inline constexpr const char* kSettingCloudDir = "cloud_dir";
/// The local player's name (default: the account's).
inline constexpr const char* kSettingPlayerName = "player_name";
/// Identifiers of the game-services project.
inline constexpr const char* kSettingLeaderboard = "leaderboard_id";
inline constexpr const char* kSettingAchievement1 = "achievement_1_id";
inline constexpr const char* kSettingAchievement2 = "achievement_2_id";
inline constexpr const char* kSettingAchievement3 = "achievement_3_id";
inline constexpr const char* kSettingEvent = "event_id";
/// The app's package identifier in the store (the rating link).
inline constexpr const char* kSettingStorePackage = "store_package";
/// Ad units: release ones, and the test ones used in test mode.
inline constexpr const char* kSettingInterstitialUnit = "ad_interstitial_unit";
inline constexpr const char* kSettingRewardedUnit = "ad_rewarded_unit";
inline constexpr const char* kSettingInterstitialTestUnit = "ad_interstitial_test_unit";
inline constexpr const char* kSettingRewardedTestUnit = "ad_rewarded_test_unit";
/// The two test devices registered with the advertising client.
inline constexpr const char* kSettingTestDevice1 = "ad_test_device_1";
inline constexpr const char* kSettingTestDevice2 = "ad_test_device_2";

/// The stored setting `key` when the store holds a text for it, else `sceneValue`.
std::string serviceSetting(sky::World& world, std::string_view key, std::string_view sceneValue);

/// The folder of the cloud saved games: the setting "cloud_dir" ("~/" stands for the home folder,
/// a relative path lies inside the data folder), else "cloud" inside the data folder.
std::string cloudFolderOf(sky::World& world);
/// The local player's name: the setting "player_name", else the account's name, else "Player";
/// control characters dropped, at most 32 characters.
std::string localPlayerNameOf(sky::World& world);

/// An achievement the local back end knows: its identifier and the steps that unlock it.
struct AchievementDefinition {
  std::string id;
  int32_t steps = 1;
};

/// The server of the online back end: the setting "server_url" when it is an http(s) address,
/// else "".
std::string serverUrlOf(sky::World& world);

/// The game-services client the settings choose: the online back end, or the local one
/// (possibly switched off).
std::unique_ptr<sky::GameServicesClient> makeGameServicesClient(
    sky::World& world, sky::ServiceScreens* screens,
    const std::vector<AchievementDefinition>& achievements);
/// The advertising client the settings choose (the local back end, possibly switched off).
std::unique_ptr<sky::AdvertisingClient> makeAdvertisingClient(sky::World& world,
                                                              sky::AdScreens* screens);
