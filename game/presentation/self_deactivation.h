// Timed presence behaviours: self-deactivation after a time (DESTROY, HIDE, SETACTIVE) and a
// random presence at start (RANDOM).
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"

/// Deactivates its own object DESTROY_COUNT seconds after each activation.
class DeactivateAfter : public sky::Component {
  SKY_COMPONENT(DeactivateAfter, "DESTROY")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<DeactivateAfter>> routines();
  float delay = 0;  ///< Seconds of game time before the object hides itself.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;

  /// Waits DESTROY_COUNT, then deactivates the object.
  sky::Routine phaseOne();

 private:
  bool started_ = false;
};

/// Deactivates its own object 0.2 s after each activation (delayed call "Destroy1").
class HideSoon : public sky::Component {
  SKY_COMPONENT(HideSoon, "HIDE")
 public:
  void onEnable() override;
  /// Deactivates the object.
  void deactivateSelf();
};

/// Plays its object's sound when enabled and deactivates the object 0.7 s later.
class SoundThenHide : public sky::Component {
  SKY_COMPONENT(SoundThenHide, "SETACTIVE")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<SoundThenHide>> routines();
  sky::Ref<sky::AudioSource> audioSource;  ///< The sound player of its own object.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;

  /// Waits 0.7 s, then deactivates the object.
  sky::Routine shake();

 private:
  bool started_ = false;
};

/// Keeps its object with probability 1/5, decided once before the first frame.
class RandomPresence : public sky::Component {
  SKY_COMPONENT(RandomPresence, "RANDOM")
 public:
  void start() override;
};
