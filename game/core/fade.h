// Fade covers: an interface image (FADE) or a 3D panel's material (FADE_1) that fades out from
// opaque or in to opaque at a speed of game time, with a loading indicator shown shortly after.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"

/// The fade step shared by both covers: moves `alpha` towards 0 (White) or 1 by dt × speed.
/// The last step may pass 0 or 1 slightly; drawing clamps it.
float fadeStep(float alpha, bool white, float dt, float speed);

/// Fades its own interface image.
class FADE : public sky::Component {
  SKY_COMPONENT(FADE)
 public:
  float SPEED = 1;               ///< Alpha change per second of game time.
  sky::Ref<sky::UIImage> image;  ///< Its own image, taken at creation.
  bool White = false;            ///< Starts opaque and fades out; else fades in to opaque.
  sky::Color color{0, 0, 0, 0};  ///< The cover colour; its alpha is the animated value.
  sky::ObjRef LOADING;           ///< Loading indicator.
  bool LOADING_SEE = true;       ///< Show LOADING shortly after start.

  /// Game time before LOADING shows.
  static constexpr float kLoadingWait = 0.07f;

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void update() override;
  /// Waits and shows LOADING.
  sky::Routine LOADING_PATEN();
};

/// Fades the material colour of the first drawable part of its object or children.
class FADE_1 : public sky::Component {
  SKY_COMPONENT(FADE_1)
 public:
  float SPEED = 1;                  ///< Alpha change per second of game time.
  float LOADING_SPEED = 1;          ///< Game time before LOADING shows.
  sky::Ref<sky::Component> PANELL;  ///< The drawable part whose colour is animated.
  bool White = false;               ///< Starts opaque and fades out; else fades in to opaque.
  sky::Color color{0, 0, 0, 0};     ///< The cover colour; its alpha is the animated value.
  sky::ObjRef LOADING;              ///< Loading indicator.
  bool LOADING_SEE = true;          ///< Show LOADING after LOADING_SPEED.

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void update() override;
  /// Waits LOADING_SPEED and shows LOADING.
  sky::Routine LOADING_PATEN();

 private:
  void apply();
};
