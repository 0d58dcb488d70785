/*
 * Pushes scene-set values into the world once, early in a component's life: one class writes the
 * fog, the other the time scale, frame rate and touch mode. Neither has an update, so changing
 * their fields later does nothing by itself.
 */
#include "game/core/time_manager.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(TimeManager);
SKY_REGISTER_COMPONENT(screen_limit);

namespace {
// Position n names enum value n, so the order must stay that of RkFogMode.
const char* const kFogModeNames[] = {"Linear", "Expotential", "ExpotentialSquared"};
}  // namespace

void TimeManager::fields(sky::FieldVisitor& v) {
  v.field("isFogOnOff", isFogOnOff);
  v.field("RkFogColor", RkFogColor);
  v.field("RkFogModeEnum", RkFogModeEnum, sky::EnumNames{kFogModeNames, 3});
  v.field("LinearStart", LinearStart);
  v.field("LinearEnd", LinearEnd);
  v.field("ExpotentialDensity", ExpotentialDensity, sky::FieldRange{0});
}

void TimeManager::start() {
  sky::RenderSettings& r = world().render();
  // Written even when false, so fog that was on before gets switched off; the other fog settings
  // then keep their values.
  r.fog = isFogOnOff;
  if (!isFogOnOff) return;
  r.fogColor = RkFogColor;
  switch (RkFogModeEnum) {
    case RkFogMode::Linear:
      r.fogMode = sky::FogMode::Linear;
      r.fogStart = LinearStart;
      r.fogEnd = LinearEnd;
      break;
    case RkFogMode::Expotential:
      r.fogMode = sky::FogMode::Exponential;
      r.fogDensity = ExpotentialDensity;
      break;
    case RkFogMode::ExpotentialSquared:
      r.fogMode = sky::FogMode::ExponentialSquared;
      r.fogDensity = ExpotentialDensity;
      break;
  }
}

void screen_limit::fields(sky::FieldVisitor& v) {
  v.field("bPauseed", bPauseed);
  v.field("targetFrameRate", targetFrameRate, sky::FieldRange{1, 240});
}

void screen_limit::awake() {
  sky::World& w = world();
  // Puts back normal speed if the world still runs at another time scale.
  w.setTimeScale(1);
  w.render().targetFrameRate = targetFrameRate;
  w.render().multiTouch = false;
}
