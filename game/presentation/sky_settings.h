// SkySettings: a stage theme's sky. It sets the scene's clear colour, fog and ambient light when
// its object comes into play.
#pragma once

#include "engine/core/component.h"

/// Writes the sky colour, fog and ambient light into the scene's drawing settings when enabled.
class SkySettings : public sky::Component {
  SKY_COMPONENT(SkySettings, "SkySettings")
 public:
  sky::Color clearColor{0.08f, 0.1f, 0.16f, 1};  ///< Colour behind everything.
  bool fog = true;                               ///< Fade the far ground into fogColor.
  sky::Color fogColor{0.5f, 0.6f, 0.7f, 1};      ///< Usually the sky colour.
  float fogStart = 30;                           ///< Linear fog from this distance …
  float fogEnd = 90;                             ///< … to full fog here.
  sky::Color ambient{0.45f, 0.45f, 0.5f, 1};     ///< Ambient light, tinted by the sky.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
};
