// Lobby touch-drag behaviours: a horizontal swipe that fires lobby animations and a vertical
// drag of a long panel.
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"

/// Measures a sideways swipe between `test` and 2 × `test` seconds after a press and fires
/// "LOBBY_2" (right) or "LOBBY_3" (left) on the lobby animator.
class MOVE_SLIDE : public sky::Component {
  SKY_COMPONENT(MOVE_SLIDE)
 public:
  float test = 0;                          ///< Sampling delay, seconds.
  float ab = 0;                            ///< Depth of the touch point in front of the camera.
  sky::TransformRef A;                     ///< Marker of the first sample.
  sky::TransformRef B;                     ///< Marker of the second sample.
  float distance = 0;                      ///< B.x − A.x of the last measurement.
  sky::ObjRef WORLD_MAP_BACK;              ///< Not read.
  sky::ObjRef a88;                         ///< Not read.
  bool height_ON = false;                  ///< A measurement is under way.
  int32_t LAYERMASK = 0;                   ///< Not read.
  bool LIEFT_ON = false;                   ///< Not read.
  sky::Ref<sky::Animator> LOBBY_animator;  ///< Animator of the lobby scene.

  void fields(sky::FieldVisitor& v) override;
  void onPointerDown() override;
  void onPointerUp() override;
  void update() override;

  /// One measurement of the swipe.
  sky::Routine height();

 private:
  bool dragging_ = false;
};

/// Drags PP up and down with the finger, keeping it inside y ∈ [−4444.5, 4444.5].
class SLIDE : public sky::Component {
  SKY_COMPONENT(SLIDE)
 public:
  sky::TransformRef PP;       ///< The dragged object.
  sky::Vec3 initMousePos{0};  ///< Last touch point in world space.

  void fields(sky::FieldVisitor& v) override;
  void onPointerDown() override;
  void onPointerUp() override;
  void update() override;

 private:
  bool dragging_ = false;
};
