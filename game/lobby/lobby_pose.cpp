/*
 * Slides an object between places looked up by the animator's state name. When the state changes,
 * update notes the present position as the new starting point and restarts the progress, then
 * blends toward the pose until the progress reaches one.
 */
#include "game/lobby/lobby_pose.h"

#include "engine/core/world.h"

void LobbyPose::fields(sky::FieldVisitor& v) {
  v.field("ANIMATOR", animator);
  v.field("STATES", states);
  v.field("POSES", poses);
  v.field("GLIDE", glide, sky::FieldRange{0});
}

int LobbyPose::target() const {
  const sky::Animator* anim = animator.get();
  if (!anim) return -1;
  for (size_t i = 0; i < states.size() && i < poses.size(); ++i)
    if (states[i] == anim->state) return static_cast<int>(i);
  return -1;
}

void LobbyPose::start() {
  heading_ = target();
  if (heading_ >= 0) object().setLocalPosition(poses[static_cast<size_t>(heading_)]);
  progress_ = 1;
}

void LobbyPose::update() {
  const int goal = target();
  // A state without a pose pauses a glide midway; heading and progress are kept, so returning to
  // the same state resumes it.
  if (goal < 0) return;
  if (goal != heading_) {
    heading_ = goal;
    from_ = object().localPosition();
    progress_ = 0;
  }
  if (progress_ >= 1) return;
  // Real time, so a slowed or stopped game still slides its screens.
  const float dt = world().time().unscaledDeltaTime;
  progress_ = glide <= 0 ? 1.f : sky::clampf(progress_ + dt / glide, 0.f, 1.f);
  // At a quarter of the time, 0.0625 * 2.5 gives about 0.16 of the way.
  const float t = progress_ * progress_ * (3 - 2 * progress_);  // ease in and out
  object().setLocalPosition(from_ + (poses[static_cast<size_t>(goal)] - from_) * t);
}
