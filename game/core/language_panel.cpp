/*
 * Stores the language picked by the button's flags, saves the profile, then continues the start-up
 * scene or loads the lobby. Without a DataManager nothing is stored, but the scene steps still
 * run.
 */
#include "game/core/language_panel.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"

SKY_REGISTER_COMPONENT(LANGUAGE_PANEL);

void LANGUAGE_PANEL::fields(sky::FieldVisitor& v) {
  v.field("K", K);
  v.field("E", E);
  v.field("J", J);
  v.field("C", C);
  v.field("T", T);
  v.field("LOGO_SCENE", LOGO_SCENE);
  v.field("LOBBY_SCENE", LOBBY_SCENE);
  v.field("LOGO", LOGO);
}

void LANGUAGE_PANEL::onPointerUpAsButton() {
  sky::World& w = world();
  if (DataManager* dm = DataManager::instance(w)) {
    // Tested in this order, so the last flag set wins.
    int32_t& lang = dm->nowPlayer.LANGUAGE;
    if (K) lang = 0;
    if (E) lang = 1;
    if (J) lang = 2;
    if (C) lang = 3;
    if (T) lang = 4;
    dm->SaveData();
  }
  if (LOGO_SCENE) {
    if (LOGO) LOGO->startRoutine("Paten1", LOGO->Paten1());
    // The panel is the button's parent, so this hides the button with it.
    if (sky::GameObject* panel = object().parent()) panel->setActive(false);
  }
  if (LOBBY_SCENE) w.loadScene("LOBBY");
}
