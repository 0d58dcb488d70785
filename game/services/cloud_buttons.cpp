/*
 * Passes button presses to the GameManager, which owns the sign-in and cloud state; without one
 * the buttons do nothing and the status text reads as signed out.
 */
#include "game/services/cloud_buttons.h"

#include "engine/core/world.h"
#include "game/services/game_manager.h"

void CloudLoadButton::onPointerDown() {
  if (GameManager* gm = GameManager::instance(world())) gm->startCloud(false);
}

void CloudSaveButton::onPointerDown() {
  if (GameManager* gm = GameManager::instance(world())) gm->startCloud(true);
}

void SignInButton::fields(sky::FieldVisitor& v) {
  v.field("LOGIN", signsIn);
  v.field("LOGOUT", signsOut);
}

void SignInButton::onPointerDown() {
  GameManager* gm = GameManager::instance(world());
  if (!gm) return;
  // With both flags set the sign-out runs first, so the press ends in a new sign-in.
  if (signsOut) gm->signOut();
  if (signsIn) gm->signIn();
}

void SignInStatus::update() {
  sky::TextDisplay* t = object().get<sky::TextDisplay>();
  if (!t) return;
  GameManager* gm = GameManager::instance(world());
  const bool in = gm && gm->signedInNow;
  const char* key = in ? "services.signed_in" : "services.signed_out";
  std::string name = in ? gm->client().playerName() : "";
  // The key is compared too, since an empty player name would otherwise hide a change of state.
  if (t->textKey != key || t->text != name) {
    t->textKey = key;
    t->text = std::move(name);
  }
}
