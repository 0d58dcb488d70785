// Z_ITEM: the craft pickup that switches the selected main craft or wingman during a stage.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "game/player/craft_loader.h"

/// Craft pickup: shows the model of the craft it gives and, on contact with the craft ("Player"),
/// writes that craft number into the profile, has the craft loader re-spawn the craft, and is
/// removed.
class CraftPickup : public sky::Component {
  SKY_COMPONENT(CraftPickup, "Z_ITEM")
 public:
  /// Wingman number given by a wingman pickup.
  int32_t wingmanNumber = 0;
  /// Main craft number given by a main craft pickup.
  int32_t craftNumber = 0;
  /// True: a main craft pickup; false: a wingman pickup.
  bool mainCraftPickup = false;
  /// The craft loader, found by the name "PP_SELECT_MG" before the first frame.
  sky::Ref<CraftLoader> craftLoader;
  /// Display models by main craft number.
  std::vector<sky::TemplateRef> craftModels;
  /// Display models by wingman number.
  std::vector<sky::TemplateRef> wingmanModels;
  /// Not read.
  sky::ObjRef craft3Model, craft4Model, craft5Model, craft7Model, craft8Model, craft10Model,
      craft11Model;
  /// Not read.
  sky::ObjRef wingman3Model, wingman4Model, wingman5Model, wingman8Model, wingman9Model,
      wingman10Model, wingman11Model;

  void fields(sky::FieldVisitor& v) override;
  /// Finds the craft loader and spawns the display model as a child.
  void start() override;
  /// Switches the craft on contact with the craft.
  void onContactEnter(sky::GameObject& other) override;
};
