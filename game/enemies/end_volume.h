// End-volume bookkeeping: EP_END counts the enemies that got past the player; EP_END_PLUS and
// EP_END_minus correct that count from the objects that carry them.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

/// The stage's end volume (object "EP_END"): counts every "ENEMY_PLANE" contact.
class EndVolume : public sky::Component {
  SKY_COMPONENT(EndVolume, "EP_END")
 public:
  int32_t missedEnemies = 0;  ///< Enemies that reached the end volume (may go below 0).

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;
};

/// Adds one to the counter of an end volume it touches.
class EndCountPlus : public sky::Component {
  SKY_COMPONENT(EndCountPlus, "EP_END_PLUS")
 public:
  void onContactEnter(sky::GameObject& other) override;
};

/// Takes one from the counter of an end volume it touches (cancels its enemy's own count).
class EndCountMinus : public sky::Component {
  SKY_COMPONENT(EndCountMinus, "EP_END_minus")
 public:
  void onContactEnter(sky::GameObject& other) override;
};
