/*
 * Runs the start-up scene from a cover to the lobby, or to the language panel when no language is
 * known. With no save file yet, the device's preferred locales are tried first. The panel path
 * does not load the lobby itself: a LANGUAGE_PANEL button continues it by starting Paten1.
 */
#include "game/core/logo.h"

#include "engine/core/world.h"
#include "engine/display/text_table.h"
#include "game/core/data_manager.h"
#include "game/core/device_language.h"

SKY_REGISTER_COMPONENT(LOGO);

void LOGO::fields(sky::FieldVisitor& v) {
  v.field("BLACK_SCREEN", BLACK_SCREEN);
  v.field("LANGUAGE_PANEL", LANGUAGE_PANEL);
}

void LOGO::start() {
  DataManager* dm = DataManager::instance(world());
  // Has to come before the test below, because it may replace the profile's LANGUAGE with the
  // device's or with kNoLanguage.
  if (dm && !world().platform().storage().exists(dm->filename)) takeDeviceLanguage(*dm);
  if (dm && dm->nowPlayer.LANGUAGE == kNoLanguage)
    startRoutine("Paten2", Paten2());
  else
    startRoutine("Paten1", Paten1());
}

void LOGO::takeDeviceLanguage(DataManager& dm) {
  sky::World& w = world();
  const std::vector<std::string>& locales = w.platform().preferredLocales();
  std::string said;
  for (const std::string& tag : locales) said += (said.empty() ? "" : ", ") + tag;
  if (said.empty()) said = "none given";
  // Only in memory: the record reaches the file with the first save point, as a new profile does.
  const std::optional<int> device = languageOfLocales(locales);
  dm.nowPlayer.LANGUAGE = device.value_or(kNoLanguage);
  if (device)
    w.log("start-up: a new profile takes the device's language, " +
          std::string(sky::kLanguageCodes[static_cast<size_t>(*device)]) + " (" + said + ")");
  else
    w.log("start-up: a new profile, and none of the device's languages (" + said +
          ") is one of the game's; the language panel asks");
}

sky::Routine LOGO::Paten1() {
  // The lobby loads after kCoverWait plus kLobbyWait in total, with the cover shown between the
  // two waits.
  co_await sky::wait(kCoverWait);
  if (BLACK_SCREEN) BLACK_SCREEN->setActive(true);
  co_await sky::wait(kLobbyWait);
  world().loadScene("LOBBY");
}

sky::Routine LOGO::Paten2() {
  co_await sky::wait(kCoverWait);
  if (LANGUAGE_PANEL) LANGUAGE_PANEL->setActive(true);
}
