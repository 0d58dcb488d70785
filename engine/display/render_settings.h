// Scene-wide drawing settings: fog, post-processing, clear colour, the global audio pause.
#pragma once

#include "engine/core/math.h"

namespace sky {

enum class FogMode : int32_t { Linear = 0, Exponential = 1, ExponentialSquared = 2 };

struct RenderSettings {
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.5f, 0.6f, 0.7f, 1};
  float fogDensity = 0.01f;
  float fogStart = 0.f;
  float fogEnd = 300.f;
  Color ambient{0.45f, 0.45f, 0.5f, 1};
  Color clearColor{0.08f, 0.1f, 0.16f, 1};
  /// The post-processing pass (bloom and vignette) is drawn.
  bool postProcessing = true;
  /// Global audio pause: every sound player is silent while set.
  bool audioPaused = false;
  /// Levels (0..1) of music and of effect sounds (the stored sound settings).
  float musicVolume = 1.f;
  float effectVolume = 1.f;
  /// The player's sight and comfort settings (stored settings, applied by the game; the
  /// simulation never reads them).
  /// Full-screen flashes (overlays, bursts, bloom) are kept below the general-flash threshold.
  bool reduceFlashes = false;
  /// Enemy shots take the colour-blind-safe palette (docs/accessibility.md).
  bool safeShotColours = false;
  /// Enemy shots carry a dark halo that sets them off from any ground.
  bool shotOutline = false;
  /// Share of the camera shake that is drawn: 1 full, 0.5 reduced, 0 none (the simulation's
  /// camera shakes in full whatever this is; only the drawn view is held toward its rest).
  float cameraShake = 1.f;
  /// Size of the interface's text (1, 1.15 or 1.3): the HUD's, the panels' and the talk
  /// bubbles' (boxes that shrink their text to fit still do).
  float textScale = 1.f;
  /// Target frame rate the display asks for.
  int targetFrameRate = 90;
  bool multiTouch = false;
};

}  // namespace sky
