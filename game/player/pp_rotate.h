// Craft banking: models roll into their turns (PP_ROTATE2); parts roll further inside volumes
// tagged "PP_ROTATE" (PP_ROTATE, PP_ROTATE1). All roll about the depth (z) axis, in degrees.
#pragma once

#include "engine/core/component.h"
#include "engine/core/world.h"

/// Banks the craft model up to 40° toward its sideways movement and snaps level when it stops.
class PP_ROTATE2 : public sky::Component {
  SKY_COMPONENT(PP_ROTATE2)
 public:
  /// The own object's local rotation angles, taken each frame.
  float eulerAngX = 0.f, eulerAngY = 0.f, eulerAngZ = 0.f;
  /// Roll rate factor: 5 × rotationSpeed degrees per second of game time.
  float rotationSpeed = 0.f;
  /// True while inside a "PP_ROTATE" volume.
  bool ON = false;
  /// The part that rolls.
  sky::TransformRef PP;
  /// Movement probes "a" and "b".
  sky::TransformRef A;
  sky::TransformRef B;
  /// Sideways movement of PP over the last 0.02 s (x before minus x after).
  float FLOATTIME = 0.f;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
  void onContactEnter(sky::GameObject& other) override;
  void onContactExit(sky::GameObject& other) override;

  /// The movement probe loop.
  sky::Routine PP_ROTATE();
  /// One roll step back toward level.
  void F_ROTATE();
  /// Does nothing.
  void L_ROTATE() {}

 private:
  float rollStep() const;
  void placeProbe(sky::TransformRef& probe);
};

/// Rolls a part up to 70° while inside a "PP_ROTATE" volume.
class PP_ROTATE : public sky::Component {
  SKY_COMPONENT(PP_ROTATE)
 public:
  /// Unused.
  sky::Vec3 currentEulerAngles{0};
  float x = 0.f, y = 0.f, z = 0.f;
  /// Roll rate factor, roll enable and the part that rolls.
  float rotationSpeed = 0.f;
  bool ON = false;
  sky::TransformRef PP;

  void fields(sky::FieldVisitor& v) override;
  void update() override;
  void onContactEnter(sky::GameObject& other) override;
  void onContactExit(sky::GameObject& other) override;

  /// One roll step toward 70°.
  void R_ROTATE();
  /// Does nothing.
  void F_ROTATE() {}
};

/// Rolls a part down to 290° (−70°) while inside a "PP_ROTATE" volume.
class PP_ROTATE1 : public sky::Component {
  SKY_COMPONENT(PP_ROTATE1)
 public:
  /// Roll rate factor, roll enable and the part that rolls.
  float rotationSpeed = 0.f;
  bool ON = false;
  sky::TransformRef PP;
  /// Unused.
  float MaxAngle = -45.f;

  void fields(sky::FieldVisitor& v) override;
  void update() override;
  void onContactEnter(sky::GameObject& other) override;
  void onContactExit(sky::GameObject& other) override;

  /// One roll step toward 290°.
  void L_ROTATE();
  /// Does nothing.
  void F_ROTATE() {}
};
