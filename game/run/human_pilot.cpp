#include "game/run/human_pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/world.h"

using namespace sky;

namespace {
// A normally distributed draw (Box-Muller) of mean 0 and deviation 1.
float gauss(Random& random) {
  const float u = std::max(random.value(), 1e-6f), v = random.value();
  return std::sqrt(-2.f * std::log(u)) * std::cos(6.2831853f * v);
}
// A new decision is one whose spot is at least this far from the last one (world units).
constexpr float kNewDecision = 0.05f;
// The finger keeps this far from the screen's edge; a re-grab lifts it and presses it again at
// the grip point (shares of the screen), as a thumb does.
constexpr float kEdgeMargin = 24.f;
constexpr float kGripX = 0.5f, kGripY = 0.35f;
}  // namespace

void ReactionDelay::decide(double now, Vec3 goal) {
  const double lastDue =
      queue_.empty() ? (hasCurrent_ ? current_.dueAt : now) : queue_.back().dueAt;
  const float delay = std::max(limits_.reactionFloor,
                               limits_.reactionMean + limits_.reactionSpread * gauss(random_));
  queue_.push_back(Decision{now, std::max(now + double(delay), lastDue), goal});
}

bool ReactionDelay::acted(double now, Vec3& goal, double* decidedAt) {
  while (!queue_.empty() && queue_.front().dueAt <= now) {
    current_ = queue_.front();
    hasCurrent_ = true;
    queue_.pop_front();
  }
  if (!hasCurrent_) return false;
  goal = current_.goal;
  if (decidedAt) *decidedAt = current_.decidedAt;
  return true;
}

void Finger::press(Vec2 at) {
  position_ = at;
  velocity_ = Vec2(0);
  untilError_ = 0;
}

Vec2 Finger::step(Vec2 target, float dt) {
  const float ppm = limits_.pixelsPerMm;
  const float vmax = limits_.speedMax * ppm, amax = limits_.accelMax * ppm;
  if ((untilError_ -= dt) <= 0) {
    // Each sub-movement lands off by an amount that grows with the speed it is made at.
    const float sd =
        (limits_.errorBase + limits_.errorPerSpeed * glm::length(velocity_) / ppm) * ppm;
    error_ = Vec2(gauss(random_), gauss(random_)) * sd;
    untilError_ = limits_.errorEvery;
  }
  const Vec2 to = target + error_ - position_;
  const float dist = glm::length(to);
  Vec2 want(0);
  // The speed from which the finger can still stop at the target, and no overshoot in one step.
  if (dist > 1e-3f) want = to / dist * std::min({vmax, std::sqrt(2.f * amax * dist), dist / dt});
  Vec2 dv = want - velocity_;
  const float dvLen = glm::length(dv);
  if (dvLen > amax * dt) dv *= amax * dt / dvLen;
  velocity_ += dv;
  const float speed = glm::length(velocity_);
  if (speed > vmax) velocity_ *= vmax / speed;
  position_ += velocity_ * dt;
  return position_;
}

HumanPilot::HumanPilot(uint64_t seed, HumanLimits limits)
    : limits_(limits),
      random_(seed * 0xD1B54A32D192ED03ull + 0x4855),
      planner_(seed),
      reaction_(limits_, random_),
      finger_(limits_, random_) {
  // A person plays for the stars: no enemy let past, every townsperson rescued.
  planner_.setStarSeeking(true);
}

void HumanPilot::setPointer(World& world, bool pressed, Vec2 at) {
  last_ = PointerSample{pressed, at};
  holding_ = pressed;
  world.input().setPointer(pressed, at);
}

void HumanPilot::drive(World& world) {
  const Vec2 screen = world.screenSize();
  const Vec2 grip(screen.x * kGripX, screen.y * kGripY);
  const double now = world.time().time;
  Vec3 goal;
  if (!planner_.want(world, goal)) {
    // Nothing to fly (result panels, other scenes): the thumb rests on the glass.
    reaction_.clear();
    decided_ = false;
    if (!holding_) finger_.press(grip);
    setPointer(world, true, finger_.position());
    return;
  }
  if (!decided_ || glm::length(goal - lastDecision_) > kNewDecision) {
    reaction_.decide(now, goal);
    lastDecision_ = goal;
    decided_ = true;
  }
  if (now < liftedUntil_) {
    setPointer(world, false, last_.position);
    return;
  }
  if (!holding_) {
    finger_.press(grip);
    setPointer(world, true, grip);
    return;
  }
  // Now and then the finger leaves the glass for a moment.
  if (random_.value() < kFrameTick / limits_.liftEvery) {
    liftedUntil_ = now + random_.range(limits_.liftMin, limits_.liftMax);
    setPointer(world, false, last_.position);
    return;
  }
  Vec3 acted;
  Vec2 target = finger_.position();
  if (reaction_.acted(now, acted)) {
    const Vec3 aim = planner_.cameraPosition() + acted - planner_.craftTarget();
    target += planner_.screenMoveFor(finger_.position(), aim);
  }
  const Vec2 next = finger_.step(target, kFrameTick);
  if (next.x < kEdgeMargin || next.y < kEdgeMargin || next.x > screen.x - kEdgeMargin ||
      next.y > screen.y - kEdgeMargin) {
    // Re-grab: lift and put the thumb down again at the grip point.
    liftedUntil_ = now + limits_.liftMin;
    setPointer(world, false, last_.position);
    return;
  }
  setPointer(world, true, next);
}
