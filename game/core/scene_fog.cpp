/*
 * Copies the scene values of two components into the world's render settings: one writes the fog
 * in start, the other the time scale, frame rate and touch mode in awake. Neither works per frame,
 * so a later change to their fields has no effect by itself.
 */
#include "game/core/scene_fog.h"

#include "engine/core/world.h"

namespace {
// Listed in FogMode order, because fields pairs the names with the enum's values; a new mode needs
// its name here and a higher count there.
const char* const kFogModeNames[] = {"Linear", "Expotential", "ExpotentialSquared"};
}  // namespace

void SceneFog::fields(sky::FieldVisitor& v) {
  v.field("isFogOnOff", isFogOnOff);
  v.field("RkFogColor", fogColour);
  v.field("RkFogModeEnum", fogMode, sky::EnumNames{kFogModeNames, 3});
  v.field("LinearStart", linearStart);
  v.field("LinearEnd", linearEnd);
  v.field("ExpotentialDensity", exponentialDensity, sky::FieldRange{0});
}

void SceneFog::start() {
  sky::RenderSettings& r = world().render();
  r.fog = isFogOnOff;
  // With fog off only the flag is written; colour, mode and ranges keep what the world held
  // before.
  if (!isFogOnOff) return;
  r.fogColor = fogColour;
  switch (fogMode) {
    case FogMode::Linear:
      r.fogMode = sky::FogMode::Linear;
      r.fogStart = linearStart;
      r.fogEnd = linearEnd;
      break;
    case FogMode::Exponential:
      r.fogMode = sky::FogMode::Exponential;
      r.fogDensity = exponentialDensity;
      break;
    case FogMode::ExponentialSquared:
      r.fogMode = sky::FogMode::ExponentialSquared;
      r.fogDensity = exponentialDensity;
      break;
  }
}

void DisplaySetup::fields(sky::FieldVisitor& v) {
  v.field("bPauseed", bPauseed);
  v.field("targetFrameRate", targetFrameRate, sky::FieldRange{1, 240});
}

void DisplaySetup::awake() {
  sky::World& w = world();
  w.setTimeScale(1);
  w.render().targetFrameRate = targetFrameRate;
  w.render().multiTouch = false;
}
