#include "game/core/quit_button.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(QUIT_BUTTON);

void QUIT_BUTTON::fields(sky::FieldVisitor& v) {
  v.field("QUIT", QUIT);
  v.field("PANEL", PANEL);
}

void QUIT_BUTTON::onPointerUpAsButton() {
  sky::World& w = world();
  if (QUIT) {
    sky::AppExit& exit = w.platform().exit();
    if (exit.available()) {
      exit.request();
      w.log("quit: the player leaves the game");
      return;
    }
    w.log("quit: this app cannot be left from the game; the question closes");
  }
  if (sky::GameObject* panel = PANEL.get()) panel->setActive(false);
}
