#include "game/player/coin.h"

#include "engine/core/world.h"
#include "game/core/stage_context.h"

void Coin::fields(sky::FieldVisitor& v) {
  v.field("Coin_FX", coinEffect);
  v.field("COIN_parent", unusedParent);
  v.field("COIN_PLUS", value);
}

void Coin::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("Player")) return;
  sky::GameObject& self = object();
  // A coin deactivated by an earlier contact of the same physics step is already collected.
  if (!self.activeInHierarchy()) return;
  if (StageContext* ctx = StageContext::instance(world())) {
    ctx->coinScore += value * kScoreFactor;
    ctx->onCoinCollected();
  }
  // The coin object as a whole is the parent of the object that carries this component.
  sky::GameObject* whole = self.parent() ? self.parent() : &self;
  whole->setActive(false);
}
