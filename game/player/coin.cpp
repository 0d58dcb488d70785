#include "game/player/coin.h"

#include "engine/core/world.h"
#include "game/core/ep_lv_manager.h"

void COIN::fields(sky::FieldVisitor& v) {
  v.field("Coin_FX", Coin_FX);
  v.field("COIN_parent", COIN_parent);
  v.field("COIN_PLUS", COIN_PLUS);
}

void COIN::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("Player")) return;
  sky::GameObject& self = object();
  // A coin deactivated by an earlier contact of the same physics step is already collected.
  if (!self.activeInHierarchy()) return;
  if (EP_LV_MANAGER* ctx = EP_LV_MANAGER::instance(world())) {
    ctx->COIN_SCORE += COIN_PLUS * kScoreFactor;
    ctx->COIN_NUMBER_MOVE();
  }
  // The coin object as a whole is the parent of the object that carries this component.
  sky::GameObject* whole = self.parent() ? self.parent() : &self;
  whole->setActive(false);
}

SKY_REGISTER_COMPONENT(COIN);
