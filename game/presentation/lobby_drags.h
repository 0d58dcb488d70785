// Lobby touch-drag behaviours: a horizontal swipe that fires lobby animations and a vertical
// drag of a long panel.
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"

/// Measures a sideways swipe between `test` and 2 × `test` seconds after a press and fires
/// "LOBBY_2" (right) or "LOBBY_3" (left) on the lobby animator.
class SwipeAnimations : public sky::Component {
  SKY_COMPONENT(SwipeAnimations, "MOVE_SLIDE")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<SwipeAnimations>> routines();
  float test = 0;                         ///< Sampling delay, seconds.
  float ab = 0;                           ///< Depth of the touch point in front of the camera.
  sky::TransformRef probeA;               ///< Marker of the first sample.
  sky::TransformRef probeB;               ///< Marker of the second sample.
  float distance = 0;                     ///< B.x − A.x of the last measurement.
  sky::ObjRef unusedMapBack;              ///< Not read.
  sky::ObjRef a88;                        ///< Not read.
  bool measuring = false;                 ///< A measurement is under way.
  int32_t layerMask = 0;                  ///< Not read.
  bool unusedLeft = false;                ///< Not read.
  sky::Ref<sky::Animator> lobbyAnimator;  ///< Animator of the lobby scene.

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
class PanelDrag : public sky::Component {
  SKY_COMPONENT(PanelDrag, "SLIDE")
 public:
  sky::TransformRef dragged;  ///< The dragged object.
  sky::Vec3 initMousePos{0};  ///< Last touch point in world space.

  void fields(sky::FieldVisitor& v) override;
  void onPointerDown() override;
  void onPointerUp() override;
  void update() override;

 private:
  bool dragging_ = false;
};
