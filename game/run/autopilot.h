// The autopilot: flies the craft through the same single pointer a finger uses. It looks at what
// is near the craft (enemy shots and bodies, coins and pickups) to decide where to go, and acts
// only by pressing, dragging and lifting the pointer.
//
// Like a player, each pilot has its own seeded variation: it plans again only after a short
// reaction delay, its aim is a little off, and among moves that are about as good and equally
// safe it picks one at random. The same seed flies the same way; two seeds fly differently.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/refs.h"

namespace sky {
class Camera;
class Collider;
class World;
class GameObject;
}  // namespace sky

class Autopilot {
 public:
  /// A pilot whose reaction delay, aim and choices among safe moves follow `seed`.
  explicit Autopilot(uint64_t seed = 1);

  /// Decides the pointer for the next tick and sets it on the world's input.
  void drive(sky::World& world);
  /// The pointer the pilot set last.
  sky::PointerSample last() const { return last_; }

  /// Looks and plans as `drive` does without touching the pointer: the spot the pilot wants the
  /// craft at, relative to the stage camera (the screen scrolls on). False when there is no
  /// craft to fly.
  bool want(sky::World& world, sky::Vec3& spotFromCamera);
  /// Where the finger's steering target is and where the stage camera is, as found by `want`.
  sky::Vec3 craftTarget() const;
  sky::Vec3 cameraPosition() const;
  /// The screen motion from pointer `at` that moves the finger's world point by `aim` (world
  /// units, the steering's depth scale included); nothing when the camera cannot say.
  sky::Vec2 screenMoveFor(sky::Vec2 at, sky::Vec3 aim) const;

  /// What a pilot trying for the stars also does (off for the autopilot): it lines up under an
  /// enemy about to leave the screen before it slips past, and hovers over a townsperson until
  /// the rescue bar is full. Both only weigh against danger, never override it.
  void setStarSeeking(bool on) { starSeeking_ = on; }

  /// Side limit the pilot keeps the craft within (a little inside the steering limit).
  static constexpr float kSideLimit = 5.8f;

 private:
  /// An object seen at the last look, for its velocity at the next.
  struct Seen {
    uint64_t key;
    sky::Vec3 position;
    bool operator<(const Seen& o) const { return key < o.key; }
  };
  /// Where a shot or body will be at one of the looked-ahead times, on the stage's plane.
  struct Threat {
    float x, z, radius, weight;
  };
  struct Point {
    float x, z;
  };
  /// A pickup on the stage's plane and how much the pilot wants it.
  struct Pickup {
    float x, z, worth;
  };
  bool findCraft(sky::World& world);
  void observe(sky::World& world, sky::Vec3 around);
  void plan(sky::World& world, sky::Vec3 here);
  float danger(float x, float z) const;
  float reward(float x, float z, sky::Vec3 from) const;

  sky::Random random_;
  // Drawn once per pilot: how long it takes to react and how far its aim is off.
  int reactMin_ = 1, reactMax_ = 1;
  float jitter_ = 0;
  float tol_ = 0;  // a move this much below the best one's score is as good

  sky::PointerSample last_;
  bool holding_ = false;
  int64_t frame_ = 0;
  int untilPlan_ = 0;
  sky::ObjRef ctrl_, body_, cameraObject_;
  sky::Camera* camera_ = nullptr;
  // The chosen spot, relative to the stage camera (the screen scrolls on between plans).
  sky::Vec3 goal_{0};
  bool hasGoal_ = false;

  // Scratch of a look, kept so that steady flying does not allocate.
  std::vector<sky::Collider*> near_;
  std::vector<Seen> seen_, seenBefore_;
  double seenAt_ = 0, seenBeforeAt_ = 0;
  std::vector<Threat> threats_;
  std::vector<Pickup> pickups_;
  std::vector<Point> enemies_;
  // Trying for the stars: the enemies about to slip past and the people still to rescue.
  bool starSeeking_ = false;
  sky::ObjRef end_;
  std::vector<Point> stragglers_, rescues_;
};
