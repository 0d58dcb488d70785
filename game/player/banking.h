// Craft banking: models roll into their turns (PP_ROTATE2); parts roll further inside volumes
// tagged "PP_ROTATE" (PP_ROTATE, PP_ROTATE1). All roll about the depth (z) axis, in degrees.
#pragma once

#include "engine/core/component.h"
#include "engine/core/world.h"

/// Banks the craft model up to 40° toward its sideways movement and snaps level when it stops.
class CraftBanking : public sky::Component {
  SKY_COMPONENT(CraftBanking, "PP_ROTATE2")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<CraftBanking>> routines();
  /// The own object's local rotation angles, taken each frame.
  float eulerAngX = 0.f, eulerAngY = 0.f, eulerAngZ = 0.f;
  /// Roll rate factor: 5 × rotationSpeed degrees per second of game time.
  float rotationSpeed = 0.f;
  /// True while inside a "PP_ROTATE" volume.
  bool inVolume = false;
  /// The part that rolls.
  sky::TransformRef rollingPart;
  /// Movement probes "a" and "b".
  sky::TransformRef probeA;
  sky::TransformRef probeB;
  /// Sideways movement of PP over the last 0.02 s (x before minus x after).
  float sidewaysMove = 0.f;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
  void onContactEnter(sky::GameObject& other) override;
  void onContactExit(sky::GameObject& other) override;

  /// The movement probe loop.
  sky::Routine probeMovement();
  /// One roll step back toward level.
  void rollBackStep();
  /// Does nothing.
  void rollLeftStep() {}

 private:
  float rollStep() const;
  void placeProbe(sky::TransformRef& probe);
};

/// Rolls a part up to 70° while inside a "PP_ROTATE" volume.
class RollInVolume : public sky::Component {
  SKY_COMPONENT(RollInVolume, "PP_ROTATE")
 public:
  /// Unused.
  sky::Vec3 currentEulerAngles{0};
  float x = 0.f, y = 0.f, z = 0.f;
  /// Roll rate factor, roll enable and the part that rolls.
  float rotationSpeed = 0.f;
  bool inVolume = false;
  sky::TransformRef rollingPart;

  void fields(sky::FieldVisitor& v) override;
  void update() override;
  void onContactEnter(sky::GameObject& other) override;
  void onContactExit(sky::GameObject& other) override;

  /// One roll step toward 70°.
  void rollStep();
  /// Does nothing.
  void rollBackStep() {}
};

/// Rolls a part down to 290° (−70°) while inside a "PP_ROTATE" volume.
class RollBackInVolume : public sky::Component {
  SKY_COMPONENT(RollBackInVolume, "PP_ROTATE1")
 public:
  /// Roll rate factor, roll enable and the part that rolls.
  float rotationSpeed = 0.f;
  bool inVolume = false;
  sky::TransformRef rollingPart;
  /// Unused.
  float unusedMaxAngle = -45.f;

  void fields(sky::FieldVisitor& v) override;
  void update() override;
  void onContactEnter(sky::GameObject& other) override;
  void onContactExit(sky::GameObject& other) override;

  /// One roll step toward 290°.
  void rollLeftStep();
  /// Does nothing.
  void rollBackStep() {}
};
