// Game time under one global time scale.
#pragma once

#include <cstdint>

namespace sky {

/// Real time of one frame tick: the game's target frame rate of 90 frames per second.
inline constexpr float kFrameTick = 1.f / 90.f;
/// Game time of one physics step.
inline constexpr float kPhysicsStep = 0.02f;

/// The clock of a world. Frame time is real tick × time scale; physics steps are a fixed 0.02 s of
/// game time, as many per frame as the game time accumulated allows.
struct Time {
  /// Global time scale: 1 normal, 0.1 slow motion, 0 stopped.
  float timeScale = 1.f;
  /// Game time of the current frame (scaled).
  float deltaTime = 0.f;
  /// Real time of the current frame.
  float unscaledDeltaTime = 0.f;
  /// Game time since the world started.
  double time = 0.0;
  /// Real time since the world started.
  double unscaledTime = 0.0;
  /// Frames run so far (the current frame's number while it runs).
  int64_t frameCount = 0;
  /// Physics steps run so far.
  int64_t physicsStepCount = 0;
  /// True while fixed-step calls run.
  bool inPhysicsStep = false;
  /// Game time not yet consumed by physics steps.
  double physicsAccumulator = 0.0;

  /// Frame time, or the physics step inside physics-step calls.
  float dt() const { return inPhysicsStep ? kPhysicsStep : deltaTime; }
};

}  // namespace sky
