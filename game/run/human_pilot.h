// The human-like pilot: plans like the autopilot but flies as a person's finger can. It acts on
// what it saw one reaction time ago, the finger's speed and acceleration are bounded, its aim is
// off by more the faster it moves, and now and then the finger leaves the glass for a moment.
// The limits and where their figures come from are in docs/balance.md.
//
// The pilot acts only through the single pointer, like the autopilot, and is seeded the same way:
// the same seed flies the same way.
#pragma once

#include <cstdint>
#include <deque>

#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "game/run/autopilot.h"

namespace sky {
class World;
}

/// What a person's eye and finger can do on a phone screen.
struct HumanLimits {
  /// Reaction to something new: drawn per decision around the mean with this spread, never under
  /// the floor (seconds).
  float reactionMean = 0.25f, reactionSpread = 0.05f, reactionFloor = 0.15f;
  /// Screen pixels per millimetre of glass (the game's 584-pixel width on a 68-mm wide phone).
  float pixelsPerMm = 8.6f;
  /// Fastest finger drag (mm/s) and its largest change of speed (mm/s²).
  float speedMax = 320.f, accelMax = 2600.f;
  /// Aim error (one standard deviation, mm): a floor plus a share of the finger's speed (s).
  float errorBase = 0.8f, errorPerSpeed = 0.02f;
  /// A new aim error is drawn this often (s): one corrective sub-movement.
  float errorEvery = 0.2f;
  /// The finger lifts on average once in this many seconds, for this long (s).
  float liftEvery = 15.f, liftMin = 0.12f, liftMax = 0.4f;
};

/// Delays decisions by a reaction time: what is decided now is acted on once its own reaction
/// time is over, and never before the one decided earlier.
class ReactionDelay {
 public:
  ReactionDelay(const HumanLimits& limits, sky::Random& random)
      : limits_(limits), random_(random) {}
  /// A decision taken at `now` (seconds).
  void decide(double now, sky::Vec3 goal);
  /// The latest decision whose reaction time is over at `now`; false when there is none yet.
  bool acted(double now, sky::Vec3& goal, double* decidedAt = nullptr);
  void clear() { queue_.clear(), hasCurrent_ = false; }

 private:
  struct Decision {
    double decidedAt, dueAt;
    sky::Vec3 goal;
  };
  const HumanLimits& limits_;
  sky::Random& random_;
  std::deque<Decision> queue_;
  Decision current_{};
  bool hasCurrent_ = false;
};

/// The finger on the glass: moves toward where it is sent within the speed and acceleration
/// bounds, with an aim error that grows with its speed.
class Finger {
 public:
  Finger(const HumanLimits& limits, sky::Random& random) : limits_(limits), random_(random) {}
  /// Puts the finger down at `at` (pixels), at rest.
  void press(sky::Vec2 at);
  /// One step of `dt` seconds toward `target` (pixels); returns the new position.
  sky::Vec2 step(sky::Vec2 target, float dt);
  sky::Vec2 position() const { return position_; }
  sky::Vec2 velocity() const { return velocity_; }

 private:
  const HumanLimits& limits_;
  sky::Random& random_;
  sky::Vec2 position_{0}, velocity_{0}, error_{0};
  float untilError_ = 0;
};

class HumanPilot {
 public:
  explicit HumanPilot(uint64_t seed = 1, HumanLimits limits = {});

  /// Decides the pointer for the next tick and sets it on the world's input.
  void drive(sky::World& world);
  sky::PointerSample last() const { return last_; }
  const HumanLimits& limits() const { return limits_; }

 private:
  void setPointer(sky::World& world, bool pressed, sky::Vec2 at);

  HumanLimits limits_;
  sky::Random random_;
  Autopilot planner_;
  ReactionDelay reaction_;
  Finger finger_;
  sky::PointerSample last_;
  bool holding_ = false;
  double liftedUntil_ = -1;  // the finger is off the glass until then (game seconds)
  sky::Vec3 lastDecision_{0};
  bool decided_ = false;
};
