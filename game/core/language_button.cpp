/*
 * Turns a touch release into a language choice: the flags pick the number, the profile is saved,
 * and the scene flags decide what follows. Saving comes before the lobby is loaded, so the choice
 * is already stored by then.
 */
#include "game/core/language_button.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"

void LanguageButton::fields(sky::FieldVisitor& v) {
  v.field("K", korean);
  v.field("E", english);
  v.field("J", japanese);
  v.field("C", simplifiedChinese);
  v.field("T", traditionalChinese);
  v.field("LOGO_SCENE", inStartup);
  v.field("LOBBY_SCENE", inLobby);
  v.field("LOGO", startup);
}

void LanguageButton::onPointerUpAsButton() {
  sky::World& w = world();
  if (DataManager* dm = DataManager::instance(w)) {
    // Tested in this order, so the last flag set wins.
    int32_t& lang = dm->nowPlayer.language;
    // With no flag set the reference is left alone, and the current language is saved again.
    if (korean) lang = 0;
    if (english) lang = 1;
    if (japanese) lang = 2;
    if (simplifiedChinese) lang = 3;
    if (traditionalChinese) lang = 4;
    dm->saveProfile();
  }
  if (inStartup) {
    if (startup) startup->startRoutine(&StartupController::phaseOne);
    if (sky::GameObject* panel = object().parent()) panel->setActive(false);
  }
  if (inLobby) w.loadScene("LOBBY");
}
