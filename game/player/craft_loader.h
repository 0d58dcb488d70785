// The craft loader: spawns the chosen craft model "PLAYER_PLANE_0(Clone)" and wingman model
// "MINI_PLAYER_PLANE_0(Clone)" under the craft body "PLAYER_PLANE" and swaps them on request (the
// lobby's selection frames are in game/lobby/selection_frames.h).
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"

/// Craft loader on the object "PP_SELECT_MG". A change removes the old copy at once and spawns the
/// new one 0.1 s of game time later.
class CraftLoader : public sky::Component {
  SKY_COMPONENT(CraftLoader, "PP_SELECT_MG")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<CraftLoader>> routines();
  /// Main craft and wingman numbers in use.
  int32_t craftInUse = 0;
  int32_t wingmanInUse = 0;
  /// The craft body "PLAYER_PLANE"; spawned models become its children.
  sky::TransformRef craftBody;
  /// This scene flies the special craft 99 and no wingman.
  bool flySpecialCraft = false;
  /// This scene flies the special craft 999 and no wingman (wins over KING_PLAY).
  bool flyEndingCraft = false;
  /// The current main model at start ("PLAYER_PLANE_0"), then the copy the last change removed.
  sky::ObjRef mainModel;
  /// Main craft templates by number.
  std::array<sky::TemplateRef, 11> craftTemplates{};
  sky::TemplateRef specialTemplate, endingTemplate;
  /// The wingman copy the last wingman change removed.
  sky::ObjRef wingmanModel;
  /// Wingman templates by number.
  std::array<sky::TemplateRef, 11> wingmanTemplates{};
  /// Selection buttons (recognised by object name; these references are not consulted).
  std::array<sky::ObjRef, 11> craftButtons{};
  sky::ObjRef specialButton;
  std::array<sky::ObjRef, 11> wingmanButtons{};
  /// Requests to switch to main craft 7 or 11; cleared when served.
  bool switchToCraft7 = false;
  bool switchToCraft11 = false;
  /// The scene's PP_NOMAR (working copy of the chosen numbers).
  sky::Ref<ChosenCraftRelay> relay;

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void update() override;

  /// Reloads both numbers from the profile and starts the matching change routines.
  void reloadChosenCraft();

  /// Main craft change routines.
  sky::Routine changeToCraft1() { return changeMain(1); }
  sky::Routine changeToCraft2() { return changeMain(2); }
  sky::Routine changeToCraft3() { return changeMain(3); }
  sky::Routine changeToCraft4() { return changeMain(4); }
  sky::Routine changeToCraft5() { return changeMain(5); }
  sky::Routine changeToCraft6() { return changeMain(6); }
  sky::Routine changeToCraft7() { return changeMain(7); }
  sky::Routine changeToCraft8() { return changeMain(8); }
  sky::Routine changeToCraft9() { return changeMain(9); }
  sky::Routine changeToCraft10() { return changeMain(10); }
  sky::Routine changeToCraft11() { return changeMain(11); }
  sky::Routine changeToCraft99() { return changeMain(99); }
  sky::Routine changeToCraft999() { return changeMain(999); }
  /// Wingman change routines (99 and 999 only wait 1 s).
  sky::Routine changeToWingman1() { return changeMini(1); }
  sky::Routine changeToWingman2() { return changeMini(2); }
  sky::Routine changeToWingman3() { return changeMini(3); }
  sky::Routine changeToWingman4() { return changeMini(4); }
  sky::Routine changeToWingman5() { return changeMini(5); }
  sky::Routine changeToWingman6() { return changeMini(6); }
  sky::Routine changeToWingman7() { return changeMini(7); }
  sky::Routine changeToWingman8() { return changeMini(8); }
  sky::Routine changeToWingman9() { return changeMini(9); }
  sky::Routine changeToWingman10() { return changeMini(10); }
  sky::Routine changeToWingman11() { return changeMini(11); }
  sky::Routine changeToWingman99() { return changeMini(99); }
  sky::Routine changeToWingman999() { return changeMini(999); }

  /// Starts "PP_CHANGE_<n>" (n 1..11, 99, 999); false for another number.
  bool startMainChange(int n);
  /// Starts "MINI_PP_CHANGE_<n>" (n 1..11, 99, 999); false for another number.
  bool startMiniChange(int n);
  /// Starts a change routine by its name ("PP_CHANGE_7", "MINI_PP_CHANGE_3", ...).
  bool startByName(std::string_view name);

  /// Main template for a craft number (1..11, 99, 999), or nullptr.
  sky::Template* mainTemplate(int n) const;
  /// Wingman template for a craft number (1..11), or nullptr.
  sky::Template* miniTemplate(int n) const;

 private:
  sky::Routine changeMain(int n);
  sky::Routine changeMini(int n);
  /// Takes the model copy named `modelName` into `slot` and destroys it (none found: nothing).
  /// The craft and wingman numbers the profile chose, as the start flies them.
  void chosenNumbers(int& main, int& mini) const;
  void removeModel(sky::ObjRef& slot, const char* modelName);
  /// Spawns template `t` under the craft body PC; a missing template is logged as `what` `n`.
  void spawnModel(sky::Template* t, const char* what, int n);
  /// Acts on a touch released over a selection button.
  void pressButton(std::string_view name);
};

inline std::span<const sky::NamedRoutine<CraftLoader>> CraftLoader::routines() {
  static const sky::NamedRoutine<CraftLoader> kList[] = {
      {"PP_CHANGE_1", &CraftLoader::changeToCraft1},
      {"PP_CHANGE_2", &CraftLoader::changeToCraft2},
      {"PP_CHANGE_3", &CraftLoader::changeToCraft3},
      {"PP_CHANGE_4", &CraftLoader::changeToCraft4},
      {"PP_CHANGE_5", &CraftLoader::changeToCraft5},
      {"PP_CHANGE_6", &CraftLoader::changeToCraft6},
      {"PP_CHANGE_7", &CraftLoader::changeToCraft7},
      {"PP_CHANGE_8", &CraftLoader::changeToCraft8},
      {"PP_CHANGE_9", &CraftLoader::changeToCraft9},
      {"PP_CHANGE_10", &CraftLoader::changeToCraft10},
      {"PP_CHANGE_11", &CraftLoader::changeToCraft11},
      {"PP_CHANGE_99", &CraftLoader::changeToCraft99},
      {"PP_CHANGE_999", &CraftLoader::changeToCraft999},
      {"MINI_PP_CHANGE_1", &CraftLoader::changeToWingman1},
      {"MINI_PP_CHANGE_2", &CraftLoader::changeToWingman2},
      {"MINI_PP_CHANGE_3", &CraftLoader::changeToWingman3},
      {"MINI_PP_CHANGE_4", &CraftLoader::changeToWingman4},
      {"MINI_PP_CHANGE_5", &CraftLoader::changeToWingman5},
      {"MINI_PP_CHANGE_6", &CraftLoader::changeToWingman6},
      {"MINI_PP_CHANGE_7", &CraftLoader::changeToWingman7},
      {"MINI_PP_CHANGE_8", &CraftLoader::changeToWingman8},
      {"MINI_PP_CHANGE_9", &CraftLoader::changeToWingman9},
      {"MINI_PP_CHANGE_10", &CraftLoader::changeToWingman10},
      {"MINI_PP_CHANGE_11", &CraftLoader::changeToWingman11},
      {"MINI_PP_CHANGE_99", &CraftLoader::changeToWingman99},
      {"MINI_PP_CHANGE_999", &CraftLoader::changeToWingman999}};
  return kList;
}
