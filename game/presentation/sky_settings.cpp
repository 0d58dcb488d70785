/*
 * Copies a theme's sky, fog and ambient values into the world's shared render settings on enable,
 * so the last one enabled wins.
 */
#include "game/presentation/sky_settings.h"

#include "engine/core/world.h"

void SkySettings::fields(sky::FieldVisitor& v) {
  v.field("clearColor", clearColor);
  v.field("fog", fog);
  v.field("fogColor", fogColor);
  v.field("fogStart", fogStart, sky::FieldRange{0});
  v.field("fogEnd", fogEnd, sky::FieldRange{0});
  v.field("ambient", ambient);
}

void SkySettings::onEnable() {
  sky::RenderSettings& r = world().render();
  r.clearColor = clearColor;
  r.fog = fog;
  r.fogMode = sky::FogMode::Linear;
  r.fogColor = fogColor;
  r.fogStart = fogStart;
  // An end before the start is raised to it: 30 and 10 give 30.
  r.fogEnd = fogEnd < fogStart ? fogStart : fogEnd;
  r.ambient = ambient;
}
