// The result panels' WATCH button "RESULT_WATCH": asks the app to show the stage's run from its
// start in the replay viewer; hidden where the app has no viewer (headless runs, the simulator).
#pragma once

#include "engine/core/component.h"

class RESULT_WATCH : public sky::Component {
  SKY_COMPONENT(RESULT_WATCH)
 public:
  void onEnable() override;
  void onPointerUpAsButton() override;
};
