// Timed presence behaviours: self-deactivation after a time (DESTROY, HIDE, SETACTIVE) and a
// random presence at start (RANDOM).
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"

/// Deactivates its own object DESTROY_COUNT seconds after each activation.
class DESTROY : public sky::Component {
  SKY_COMPONENT(DESTROY)
 public:
  float DESTROY_COUNT = 0;  ///< Seconds of game time before the object hides itself.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;

  /// Waits DESTROY_COUNT, then deactivates the object.
  sky::Routine Paten1();

 private:
  bool started_ = false;
};

/// Deactivates its own object 0.2 s after each activation (delayed call "Destroy1").
class HIDE : public sky::Component {
  SKY_COMPONENT(HIDE)
 public:
  void onEnable() override;
  /// Deactivates the object.
  void Destroy1();
};

/// Plays its object's sound when enabled and deactivates the object 0.7 s later.
class SETACTIVE : public sky::Component {
  SKY_COMPONENT(SETACTIVE)
 public:
  sky::Ref<sky::AudioSource> audioSource;  ///< The sound player of its own object.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;

  /// Waits 0.7 s, then deactivates the object.
  sky::Routine VIBRATION();

 private:
  bool started_ = false;
};

/// Keeps its object with probability 1/5, decided once before the first frame.
class RANDOM : public sky::Component {
  SKY_COMPONENT(RANDOM)
 public:
  void start() override;
};
