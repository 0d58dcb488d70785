/*
 * Picks one of two timed routines when the scene starts: one covers the screen and loads the
 * lobby, the other opens the language panel and ends there. The choice hangs on the language in
 * the data manager's profile, which a first start fills from the device's locales before it is
 * tested.
 */
#include "game/core/startup_controller.h"

#include "engine/core/world.h"
#include "engine/display/text_table.h"
#include "game/core/data_manager.h"
#include "game/core/device_language.h"

void StartupController::fields(sky::FieldVisitor& v) {
  v.field("BLACK_SCREEN", blackScreen);
  v.field("LANGUAGE_PANEL", languagePanel);
}

void StartupController::start() {
  DataManager* dm = DataManager::instance(world());
  // Must run before the language test below, which reads the value written here.
  if (dm && !world().platform().storage().exists(dm->filename)) takeDeviceLanguage(*dm);
  // Without a data manager the lobby routine runs, so start-up still moves on.
  if (dm && dm->nowPlayer.language == kNoLanguage)
    startRoutine(&StartupController::phaseTwo);
  else
    startRoutine(&StartupController::phaseOne);
}

void StartupController::takeDeviceLanguage(DataManager& dm) {
  sky::World& w = world();
  const std::vector<std::string>& locales = w.platform().preferredLocales();
  std::string said;
  for (const std::string& tag : locales) said += (said.empty() ? "" : ", ") + tag;
  if (said.empty()) said = "none given";
  // Only in memory: the record reaches the file with the first save point, as a new profile does.
  const std::optional<int> device = languageOfLocales(locales);
  // With no match the value becomes 99, which sends start() to the language panel.
  dm.nowPlayer.language = device.value_or(kNoLanguage);
  if (device)
    w.log("start-up: a new profile takes the device's language, " +
          std::string(sky::kLanguageCodes[static_cast<size_t>(*device)]) + " (" + said + ")");
  else
    w.log("start-up: a new profile, and none of the device's languages (" + said +
          ") is one of the game's; the language panel asks");
}

sky::Routine StartupController::phaseOne() {
  co_await sky::wait(kCoverWait);
  if (blackScreen) blackScreen->setActive(true);
  // The lobby load comes about 0.1 + 0.7 = 0.8 s after the start.
  co_await sky::wait(kLobbyWait);
  world().loadScene("LOBBY");
}

sky::Routine StartupController::phaseTwo() {
  co_await sky::wait(kCoverWait);
  if (languagePanel) languagePanel->setActive(true);
}

std::span<const sky::NamedRoutine<StartupController>> StartupController::routines() {
  // Static because the returned span only points at the list, which must outlive the call.
  static const sky::NamedRoutine<StartupController> kList[] = {
      {"Paten1", &StartupController::phaseOne}, {"Paten2", &StartupController::phaseTwo}};
  return kList;
}
