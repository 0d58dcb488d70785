/*
 * Answers the quit question: asks the platform to end the app, or hides the panel.
 */
#include "game/core/quit_button.h"

#include "engine/core/world.h"

void QuitButton::fields(sky::FieldVisitor& v) {
  v.field("QUIT", quitsApp);
  v.field("PANEL", question);
}

void QuitButton::onPointerUpAsButton() {
  sky::World& w = world();
  if (quitsApp) {
    sky::AppExit& exit = w.platform().exit();
    if (exit.available()) {
      exit.request();
      w.log("quit: the player leaves the game");
      // Leaves the panel open; when exit is unavailable, control falls through and closes it.
      return;
    }
    w.log("quit: this app cannot be left from the game; the question closes");
  }
  if (sky::GameObject* panel = question.get()) panel->setActive(false);
}
