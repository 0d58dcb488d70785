// Z_ITEM: the craft pickup that switches the selected main craft or wingman during a stage.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "game/lobby/pp_select_mg.h"

/// Craft pickup: shows the model of the craft it gives and, on contact with the craft ("Player"),
/// writes that craft number into the profile, has the craft loader re-spawn the craft, and is
/// removed.
class Z_ITEM : public sky::Component {
  SKY_COMPONENT(Z_ITEM)
 public:
  /// Wingman number given by a wingman pickup.
  int32_t MINIPP_NUM = 0;
  /// Main craft number given by a main craft pickup.
  int32_t PP_NUM = 0;
  /// True: a main craft pickup; false: a wingman pickup.
  bool PP_SELECT = false;
  /// The craft loader, found by the name "PP_SELECT_MG" before the first frame.
  sky::Ref<PP_SELECT_MG> PPSMG;
  /// Display models by main craft number.
  std::vector<sky::TemplateRef> PP0;
  /// Display models by wingman number.
  std::vector<sky::TemplateRef> MINIPP0;
  /// Not read.
  sky::ObjRef PP03, PP04, PP05, PP07, PP08, PP10, PP11;
  /// Not read.
  sky::ObjRef MINI_PP03, MINI_PP04, MINI_PP05, MINI_PP08, MINI_PP09, MINI_PP10, MINI_PP11;

  void fields(sky::FieldVisitor& v) override;
  /// Finds the craft loader and spawns the display model as a child.
  void start() override;
  /// Switches the craft on contact with the craft.
  void onContactEnter(sky::GameObject& other) override;
};
