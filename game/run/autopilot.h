// The autopilot: flies the craft through the same single pointer a finger uses. It reads the scene
// (craft, enemy shots and bodies, coins and pickups) to decide where to go, and acts only by
// pressing, dragging and lifting the pointer.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/math.h"

namespace sky {
class World;
class GameObject;
}  // namespace sky

class Autopilot {
 public:
  /// Decides the pointer for the next tick and sets it on the world's input.
  void drive(sky::World& world);
  /// The pointer the pilot set last.
  sky::PointerSample last() const { return last_; }

  /// Side limit the pilot keeps the craft within (a little inside the steering limit).
  static constexpr float kSideLimit = 5.8f;

 private:
  struct Track {
    sky::Vec3 position;
    sky::Vec3 velocity;
    int64_t seenFrame;
  };
  struct Threat {
    sky::Vec3 position;  // where a shot or body will be at one of the looked-ahead times
    float radius;
    float weight;
  };
  void observe(sky::World& world);
  void predictThreats(sky::Vec3 around);
  float danger(sky::Vec3 at) const;
  float reward(sky::Vec3 at, sky::Vec3 from) const;

  sky::PointerSample last_;
  bool holding_ = false;
  std::unordered_map<uint64_t, Track> tracks_;
  std::vector<sky::GameObject*> shots_, enemies_, pickups_;
  std::vector<Threat> threats_;
  int64_t frame_ = 0;
};
