// COIN_MANAGER (the stage's elapsed-time display), COIN_MANY (a coin group's value) and
// COIN_PLUS_TEST (a developer coin button).
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/display/display.h"
#include "game/player/coin.h"

/// Counts the game seconds since the scene started and shows them on "TIME_TEXT".
class COIN_MANAGER : public sky::Component {
  SKY_COMPONENT(COIN_MANAGER)
 public:
  /// Not read.
  sky::Ref<sky::TextDisplay> COIN_SCORE_TXT;
  /// Not read.
  float COIN_SCORE = 0;
  /// Not read.
  sky::ObjRef FX;
  /// The text mesh named "TIME_TEXT", found before the first frame.
  sky::Ref<sky::TextDisplay> TIME_SCORE_TXT;
  /// Seconds of game time since the scene started.
  float TIME_SCORE = 0;

  void fields(sky::FieldVisitor& v) override;
  /// Finds "TIME_TEXT".
  void start() override;
  /// Adds the frame time and shows it in whole seconds with thousands separators.
  void update() override;
};

/// Gives the coin of a coin group its value through the timed routine `MANY_COIN_TR`.
class COIN_MANY : public sky::Component {
  SKY_COMPONENT(COIN_MANY)
 public:
  /// Not read.
  sky::Ref<COIN> CO;
  /// A coin group.
  sky::ObjRef Coin;
  /// Value for that group's coin.
  int32_t MANY_COIN_PLUS = 0;

  void fields(sky::FieldVisitor& v) override;
  /// Starts the routine `MANY_COIN_TR` (nothing in the game starts it by itself).
  void StartManyCoin();
  /// Waits 0.1 s, then sets `COIN_PLUS` of the first COIN in `Coin` to `MANY_COIN_PLUS`.
  sky::Routine MANY_COIN_TR();
};

/// Developer button: a touch released over it adds 10000 coins to the profile (not saved).
class COIN_PLUS_TEST : public sky::Component {
  SKY_COMPONENT(COIN_PLUS_TEST)
 public:
  /// Adds the coins.
  void onPointerUpAsButton() override;

  /// Coins added per touch.
  static constexpr float kCoins = 10000.f;
};
