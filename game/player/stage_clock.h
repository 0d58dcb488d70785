// COIN_MANAGER (the stage's elapsed-time display), COIN_MANY (a coin group's value) and
// COIN_PLUS_TEST (a developer coin button).
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/display/display.h"
#include "game/player/coin.h"

/// Counts the game seconds since the scene started and shows them on "TIME_TEXT".
class StageClock : public sky::Component {
  SKY_COMPONENT(StageClock, "COIN_MANAGER")
 public:
  /// Not read.
  sky::Ref<sky::TextDisplay> coinScoreText;
  /// Not read.
  float coinScore = 0;
  /// Not read.
  sky::ObjRef effect;
  /// The text mesh named "TIME_TEXT", found before the first frame.
  sky::Ref<sky::TextDisplay> timeText;
  /// Seconds of game time since the scene started.
  float elapsedTime = 0;

  void fields(sky::FieldVisitor& v) override;
  /// Finds "TIME_TEXT".
  void start() override;
  /// Adds the frame time and shows it in whole seconds with thousands separators.
  void update() override;
};

/// Gives the coin of a coin group its value through the timed routine `MANY_COIN_TR`.
class CoinGroupValue : public sky::Component {
  SKY_COMPONENT(CoinGroupValue, "COIN_MANY")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<CoinGroupValue>> routines();
  /// Not read.
  sky::Ref<Coin> unusedCoin;
  /// A coin group.
  sky::ObjRef coin;
  /// Value for that group's coin.
  int32_t groupCoinValue = 0;

  void fields(sky::FieldVisitor& v) override;
  /// Starts the routine `MANY_COIN_TR` (nothing in the game starts it by itself).
  void startSetGroupCoinValue();
  /// Waits 0.1 s, then sets `COIN_PLUS` of the first COIN in `Coin` to `MANY_COIN_PLUS`.
  sky::Routine setGroupCoinValue();
};

/// Developer button: a touch released over it adds 10000 coins to the profile (not saved).
class DeveloperCoinButton : public sky::Component {
  SKY_COMPONENT(DeveloperCoinButton, "COIN_PLUS_TEST")
 public:
  /// Adds the coins.
  void onPointerUpAsButton() override;

  /// Coins added per touch.
  static constexpr float kCoins = 10000.f;
};
