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
class FadeImage : public sky::Component {
  SKY_COMPONENT(FadeImage, "FADE")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<FadeImage>> routines();
  float speed = 1;               ///< Alpha change per second of game time.
  sky::Ref<sky::UIImage> image;  ///< Its own image, taken at creation.
  bool fadeOut = false;          ///< Starts opaque and fades out; else fades in to opaque.
  sky::Color color{0, 0, 0, 0};  ///< The cover colour; its alpha is the animated value.
  sky::ObjRef loadingIndicator;  ///< Loading indicator.
  bool showLoading = true;       ///< Show LOADING shortly after start.

  /// Game time before LOADING shows.
  static constexpr float kLoadingWait = 0.07f;

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void update() override;
  /// Waits and shows LOADING.
  sky::Routine showLoadingSoon();
};

/// Fades the material colour of the first drawable part of its object or children.
class FadeMaterial : public sky::Component {
  SKY_COMPONENT(FadeMaterial, "FADE_1")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<FadeMaterial>> routines();
  float speed = 1;                    ///< Alpha change per second of game time.
  float loadingDelay = 1;             ///< Game time before LOADING shows.
  sky::Ref<sky::Component> drawable;  ///< The drawable part whose colour is animated.
  bool fadeOut = false;               ///< Starts opaque and fades out; else fades in to opaque.
  sky::Color color{0, 0, 0, 0};       ///< The cover colour; its alpha is the animated value.
  sky::ObjRef loadingIndicator;       ///< Loading indicator.
  bool showLoading = true;            ///< Show LOADING after LOADING_SPEED.

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void update() override;
  /// Waits LOADING_SPEED and shows LOADING.
  sky::Routine showLoadingSoon();

 private:
  void apply();
};
