#include "game/services/cloud_buttons.h"

#include "engine/core/world.h"
#include "game/services/game_manager.h"

SKY_REGISTER_COMPONENT(LOAD1);
SKY_REGISTER_COMPONENT(save1);
SKY_REGISTER_COMPONENT(Logout);
SKY_REGISTER_COMPONENT(CLOUD_STATE);

void LOAD1::onPointerDown() {
  if (GameManager* gm = GameManager::instance(world())) gm->startCloud(false);
}

void save1::onPointerDown() {
  if (GameManager* gm = GameManager::instance(world())) gm->startCloud(true);
}

void Logout::fields(sky::FieldVisitor& v) {
  v.field("LOGIN", LOGIN);
  v.field("LOGOUT", LOGOUT);
}

void Logout::onPointerDown() {
  GameManager* gm = GameManager::instance(world());
  if (!gm) return;
  if (LOGOUT) gm->PlayLogout();
  if (LOGIN) gm->GooglePlay_SignIn();
}

void CLOUD_STATE::update() {
  sky::TextDisplay* t = object().get<sky::TextDisplay>();
  if (!t) return;
  GameManager* gm = GameManager::instance(world());
  const bool in = gm && gm->GP_Sign_ON;
  const char* key = in ? "services.signed_in" : "services.signed_out";
  std::string name = in ? gm->client().playerName() : "";
  if (t->textKey != key || t->text != name) {
    t->textKey = key;
    t->text = std::move(name);
  }
}
