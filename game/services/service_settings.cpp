/*
 * Reads the stored settings and builds the service and advertising clients from them. The online
 * client is made only when the back end is "online" and the server address passes its check;
 * otherwise control falls through to the local client, which is created even when switched off and
 * is told so by a flag. The helpers each settle one value, with a fallback when the setting is
 * empty or unusable. Settings are read at the time of the call, so a later change does not reach a
 * client already made.
 */
#include "game/services/service_settings.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/world.h"
#include "engine/platform/local_ads.h"
#include "engine/platform/local_game_services.h"
#include "engine/platform/online_game_services.h"
#include "engine/platform/player_name.h"

namespace {
constexpr const char* kDefaultCloudFolder = "cloud";

// Only the exact text "off" switches a back end off; an unknown value is logged and leaves it on.
// "online" passes without this message for the services key alone, because makeGameServicesClient
// has by then logged its own reason for falling back.
bool switchedOff(sky::World& world, const char* key) {
  const std::string v = world.platform().settings().getString(key, "local");
  if (v == "off") return true;
  if (v != "local" && !(v == "online" && std::string_view(key) == kSettingServicesBackend))
    world.log(std::string("services: setting ") + key + " \"" + v +
              "\" is not known (\"local\" or \"off\"); using the local back end");
  return false;
}
}  // namespace

std::string serviceSetting(sky::World& world, std::string_view key, std::string_view sceneValue) {
  // A text stored for the key wins, even an empty one (which switches the identifier off); a
  // number stored there is not an identifier and is passed over.
  constexpr std::string_view kAbsent = "\x01";
  // The marker given as default tells a missing key from one stored as empty: a missing key yields
  // sceneValue, a stored "" yields "".
  std::string v = world.platform().settings().getString(key, kAbsent);
  return v == kAbsent ? std::string(sceneValue) : v;
}

std::string cloudFolderOf(sky::World& world) {
  namespace fs = std::filesystem;
  const fs::path data = world.platform().storage().folder();
  std::string dir = world.platform().settings().getString(kSettingCloudDir);
  if (dir.empty()) return (data / kDefaultCloudFolder).string();
  if (dir == "~" || dir.starts_with("~/")) {
    const char* home = std::getenv("HOME");
    // Dropping just the "~" keeps the slash: with HOME "/home/player", "~/saves" becomes
    // "/home/player/saves". Without HOME the text stays as it is, counts as relative and ends up
    // inside the data folder.
    if (home && *home) dir = std::string(home) + dir.substr(1);
  }
  fs::path p(dir);
  if (p.is_relative()) p = data / p;
  return p.lexically_normal().string();
}

std::string localPlayerNameOf(sky::World& world) {
  std::string name = world.platform().settings().getString(kSettingPlayerName);
  if (name.empty()) name = sky::localAccountName();
  // Cleaning comes after the account name is chosen, so both sources pass through it, and a name
  // that cleans to nothing becomes "Player".
  std::string clean = sky::cleanPlayerName(name);
  return clean.empty() ? "Player" : clean;
}

std::string serverUrlOf(sky::World& world) {
  std::string url = world.platform().settings().getString(kSettingServerUrl);
  if (url.empty()) return "";
  // An address of the web, nothing else (no file: or other schemes through libcurl).
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    world.log("services: setting server_url \"" + url + "\" is not an http:// or https:// address");
    return "";
  }
  return url;
}

std::unique_ptr<sky::GameServicesClient> makeGameServicesClient(
    sky::World& world, sky::ServiceScreens* screens,
    const std::vector<AchievementDefinition>& achievements) {
  if (world.platform().settings().getString(kSettingServicesBackend) == "online") {
    const std::string url = serverUrlOf(world);
    if (!url.empty()) {
      sky::OnlineServicesOptions o;
      o.serverUrl = url;
      // Only a name the player chose goes to the server, never the account's own.
      o.playerName =
          sky::cleanPlayerName(world.platform().settings().getString(kSettingPlayerName));
      auto client = std::make_unique<sky::OnlineGameServices>(
          world.platform().storage(), world.platform().log(), std::move(o), screens);
      // An empty identifier means the achievement is not configured, so it is not defined. The
      // rest are defined before the caller receives the client.
      for (const AchievementDefinition& a : achievements)
        if (!a.id.empty()) client->defineAchievement(a.id, a.steps);
      return client;
    }
    world.log("services: services_backend \"online\" needs server_url; using the local back end");
  }
  sky::LocalServicesOptions o;
  o.enabled = !switchedOff(world, kSettingServicesBackend);
  o.playerName = localPlayerNameOf(world);
  o.cloudFolder = cloudFolderOf(world);
  auto client = std::make_unique<sky::LocalGameServices>(world.platform().storage(),
                                                         world.platform().log(), o, screens);
  for (const AchievementDefinition& a : achievements)
    if (!a.id.empty()) client->defineAchievement(a.id, a.steps);
  return client;
}

std::unique_ptr<sky::AdvertisingClient> makeAdvertisingClient(sky::World& world,
                                                              sky::AdScreens* screens) {
  return std::make_unique<sky::LocalAds>(world.platform().log(),
                                         !switchedOff(world, kSettingAdsBackend), screens);
}
