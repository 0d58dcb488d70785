/*
 * Adds frame time to a running clock and writes it to a text object, and holds two independent
 * coin helpers. One, once started, waits briefly and then writes a group's value into its coin;
 * the other adds coins straight to the current profile.
 */
#include "game/player/stage_clock.h"

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "game/core/data_manager.h"

void StageClock::fields(sky::FieldVisitor& v) {
  v.field("COIN_SCORE_TXT", coinScoreText);
  v.field("COIN_SCORE", coinScore);
  v.field("FX", effect);
  v.field("TIME_SCORE_TXT", timeText);
  v.field("TIME_SCORE", elapsedTime);
}

void StageClock::start() {
  // A missing TIME_TEXT leaves the reference set through the field visitor in place, and update
  // still counts when there is no text to write to.
  if (sky::GameObject* o = find("TIME_TEXT")) timeText = o->get<sky::TextDisplay>();
}

void StageClock::update() {
  elapsedTime += deltaTime();
  if (sky::TextDisplay* t = timeText.get()) t->text = sky::formatN0(elapsedTime);
}

void CoinGroupValue::fields(sky::FieldVisitor& v) {
  v.field("CO", unusedCoin);
  v.field("Coin", coin);
  v.field("MANY_COIN_PLUS", groupCoinValue);
}

void CoinGroupValue::startSetGroupCoinValue() {
  startRoutine(&CoinGroupValue::setGroupCoinValue);
}

sky::Routine CoinGroupValue::setGroupCoinValue() {
  co_await sky::wait(0.1f);
  if (sky::GameObject* group = coin.get())
    if (Coin* c = group->getInChildren<Coin>(true)) c->value = static_cast<float>(groupCoinValue);
}

void DeveloperCoinButton::onPointerUpAsButton() {
  if (DataManager* dm = DataManager::instance(world())) dm->nowPlayer.coin += kCoins;
}

std::span<const sky::NamedRoutine<CoinGroupValue>> CoinGroupValue::routines() {
  static const sky::NamedRoutine<CoinGroupValue> kList[] = {
      {"MANY_COIN_TR", &CoinGroupValue::setGroupCoinValue}};
  return kList;
}
