// The result panels' WATCH button "RESULT_WATCH": asks the app to show the stage's run from its
// start in the replay viewer; hidden where the app has no viewer (headless runs, the simulator).
#pragma once

#include "engine/core/component.h"

class ResultWatchButton : public sky::Component {
  SKY_COMPONENT(ResultWatchButton, "RESULT_WATCH")
 public:
  void onEnable() override;
  void onPointerUpAsButton() override;
};
