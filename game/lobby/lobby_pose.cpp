#include "game/lobby/lobby_pose.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(LOBBY_POSE);

void LOBBY_POSE::fields(sky::FieldVisitor& v) {
  v.field("ANIMATOR", ANIMATOR);
  v.field("STATES", STATES);
  v.field("POSES", POSES);
  v.field("GLIDE", GLIDE, sky::FieldRange{0});
}

int LOBBY_POSE::target() const {
  const sky::Animator* anim = ANIMATOR.get();
  if (!anim) return -1;
  for (size_t i = 0; i < STATES.size() && i < POSES.size(); ++i)
    if (STATES[i] == anim->state) return static_cast<int>(i);
  return -1;
}

void LOBBY_POSE::start() {
  heading_ = target();
  if (heading_ >= 0) object().setLocalPosition(POSES[static_cast<size_t>(heading_)]);
  progress_ = 1;
}

void LOBBY_POSE::update() {
  const int goal = target();
  if (goal < 0) return;
  if (goal != heading_) {
    heading_ = goal;
    from_ = object().localPosition();
    progress_ = 0;
  }
  if (progress_ >= 1) return;
  // Real time, so a slowed or stopped game still slides its screens.
  const float dt = world().time().unscaledDeltaTime;
  progress_ = GLIDE <= 0 ? 1.f : sky::clampf(progress_ + dt / GLIDE, 0.f, 1.f);
  const float t = progress_ * progress_ * (3 - 2 * progress_);  // ease in and out
  object().setLocalPosition(from_ + (POSES[static_cast<size_t>(goal)] - from_) * t);
}
