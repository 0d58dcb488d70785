/*
 * Holds three independent components: a running clock shown as text, a delayed setter for the
 * value of a coin in a group, and a button that adds coins to the current profile.
 */
#include "game/player/coin_manager.h"

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "game/core/data_manager.h"

void COIN_MANAGER::fields(sky::FieldVisitor& v) {
  v.field("COIN_SCORE_TXT", COIN_SCORE_TXT);
  v.field("COIN_SCORE", COIN_SCORE);
  v.field("FX", FX);
  v.field("TIME_SCORE_TXT", TIME_SCORE_TXT);
  v.field("TIME_SCORE", TIME_SCORE);
}

void COIN_MANAGER::start() {
  if (sky::GameObject* o = find("TIME_TEXT")) TIME_SCORE_TXT = o->get<sky::TextDisplay>();
}

void COIN_MANAGER::update() {
  // Time is counted even when no text was found; only the display depends on it.
  TIME_SCORE += deltaTime();
  if (sky::TextDisplay* t = TIME_SCORE_TXT.get()) t->text = sky::formatN0(TIME_SCORE);
}

void COIN_MANY::fields(sky::FieldVisitor& v) {
  v.field("CO", CO);
  v.field("Coin", Coin);
  v.field("MANY_COIN_PLUS", MANY_COIN_PLUS);
}

void COIN_MANY::StartManyCoin() {
  startRoutine("MANY_COIN_TR", MANY_COIN_TR());
}

sky::Routine COIN_MANY::MANY_COIN_TR() {
  // The value is written after this delay, so a coin collected sooner still counts with its
  // earlier value.
  co_await sky::wait(0.1f);
  if (sky::GameObject* group = Coin.get())
    if (COIN* c = group->getInChildren<COIN>(true))
      c->COIN_PLUS = static_cast<float>(MANY_COIN_PLUS);
}

void COIN_PLUS_TEST::onPointerUpAsButton() {
  // Changes only the profile in memory, and does nothing without a data manager.
  if (DataManager* dm = DataManager::instance(world())) dm->nowPlayer.coin += kCoins;
}

SKY_REGISTER_COMPONENT(COIN_MANAGER);
SKY_REGISTER_COMPONENT(COIN_MANY);
SKY_REGISTER_COMPONENT(COIN_PLUS_TEST);
