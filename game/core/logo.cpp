#include "game/core/logo.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"

SKY_REGISTER_COMPONENT(LOGO);

void LOGO::fields(sky::FieldVisitor& v) {
  v.field("BLACK_SCREEN", BLACK_SCREEN);
  v.field("LANGUAGE_PANEL", LANGUAGE_PANEL);
}

void LOGO::start() {
  DataManager* dm = DataManager::instance(world());
  if (dm && dm->nowPlayer.LANGUAGE == kNoLanguage)
    startRoutine("Paten2", Paten2());
  else
    startRoutine("Paten1", Paten1());
}

sky::Routine LOGO::Paten1() {
  co_await sky::wait(kCoverWait);
  if (BLACK_SCREEN) BLACK_SCREEN->setActive(true);
  co_await sky::wait(kLobbyWait);
  world().loadScene("LOBBY");
}

sky::Routine LOGO::Paten2() {
  co_await sky::wait(kCoverWait);
  if (LANGUAGE_PANEL) LANGUAGE_PANEL->setActive(true);
}
