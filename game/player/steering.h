// Steering: the finger drags the steering target "PLAYER_CTRL", the craft body "PLAYER_PLANE"
// glides after it, and lifting the finger drops the game into slow motion.
#pragma once

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/scrolling_rig.h"

/// The steering target "PLAYER_CTRL": follows the finger inside the rig's band and sets the time
/// scale at each touch press and release. By default it moves by the finger's movement; with the
/// run's hands settings set to follow, it goes to the finger's point raised by their offset.
class Steering : public sky::Component {
  SKY_COMPONENT(Steering, "PP_CTRL")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<Steering>> routines();
  /// The transform the finger moves (the steering target itself when left empty).
  sky::TransformRef dragged;
  /// The finger's world point of the previous frame.
  sky::Vec3 initMousePos{0};
  /// The scrolling rig "MAIN_CTRL".
  sky::Ref<ScrollingRig> rig;
  /// The overlay shown while the finger is lifted ("NO_TOUCH_BUTTON").
  sky::ObjRef noTouchOverlay;
  /// The craft model "PLAYER_PLANE_0(Clone)", found 0.2 s after the first frame.
  sky::ObjRef craftModel;
  /// Time scale set when the finger touches.
  float touchTimeScale = 1.f;
  /// Time scale set when the finger is lifted.
  float liftedTimeScale = 0.1f;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;

  /// Waits 0.2 s, finds the craft model and shows its energy panel.
  sky::Routine findEnergyPanel();
  /// Waits 0.2 s and hides the no-touch overlay.
  sky::Routine hideNoTouchOverlaySoon();
  /// Hides the no-touch overlay at once.
  void hideNoTouchOverlay();

  /// Side limit of the steering target.
  static constexpr float kSideLimit = 6.2f;
  /// Depth limit of the steering target.
  static constexpr float kDepthLimit = 4444.5f;
  /// Distance in front of the main camera at which the finger's world point is taken.
  static constexpr float kTouchDistance = 22.f;
  /// The part of the screen the steering target stays in (fractions of the screen width and
  /// height, origin bottom-left): clear of the screen edges and of the top band of the HUD.
  static constexpr sky::Vec2 kViewMin{0.06f, 0.07f}, kViewMax{0.94f, 0.80f};

 private:
  /// The finger's world point, or false when there is no main camera.
  bool touchPoint(sky::Vec3& out) const;
  /// Starts the energy panel routine of the craft model, when it is there.
  void showEnergyPanel();
  /// Follow steering: puts the target, on its own flight height, under `screenPoint` (the finger's
  /// point raised by the hands settings' offset).
  void followFinger(sky::GameObject& target, sky::Vec2 screenPoint);
  /// Moves the target back into the view band of the main camera, on its own flight height.
  void keepInView(sky::GameObject& target) const;
};

/// The craft body "PLAYER_PLANE": glides toward the steering target at `Speed`.
class CraftBody : public sky::Component {
  SKY_COMPONENT(CraftBody, "PC_CTRL_COORDINATE")
 public:
  /// The steering target "PLAYER_CTRL".
  sky::TransformRef sp;
  /// Glide speed in units per second (0 holds the body still).
  int32_t speed = 0;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
};

/// Drag probe for trying touch input: follows the finger on a plane and reports dragging.
class DragProbe : public sky::Component {
  SKY_COMPONENT(DragProbe, "PC_CTRL")
 public:
  /// The text mesh "DisplayText" that reports the drag state.
  sky::Ref<sky::TextMesh> displayText;
  /// Distance of the drag plane in front of the main camera.
  float planeDistance = 10.f;
  /// Re-place `COORDINATE` at the next drag frame.
  bool a = true;
  /// The object whose x and depth `COORDINATE` copies.
  sky::TransformRef craftBody;
  /// The marker placed under `PC`.
  sky::TransformRef marker;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
  void onPointerUp() override;
};
