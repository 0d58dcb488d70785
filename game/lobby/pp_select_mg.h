// The craft loader: spawns the chosen craft model "PLAYER_PLANE_0(Clone)" and wingman model
// "MINI_PLAYER_PLANE_0(Clone)" under the craft body "PLAYER_PLANE" and swaps them on request (the
// lobby's selection frames are in game/lobby/pp_select_ui.h).
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"

/// Craft loader on the object "PP_SELECT_MG". A change removes the old copy at once and spawns the
/// new one 0.1 s of game time later.
class PP_SELECT_MG : public sky::Component {
  SKY_COMPONENT(PP_SELECT_MG)
 public:
  /// Main craft and wingman numbers in use.
  int32_t PPN = 0;
  int32_t MINI_PPN = 0;
  /// The craft body "PLAYER_PLANE"; spawned models become its children.
  sky::TransformRef PC;
  /// This scene flies the special craft 99 and no wingman.
  bool KING_PLAY = false;
  /// This scene flies the special craft 999 and no wingman (wins over KING_PLAY).
  bool KING_PLAY_ENDING = false;
  /// The current main model at start ("PLAYER_PLANE_0"), then the copy the last change removed.
  sky::ObjRef PP;
  /// Main craft templates by number.
  std::array<sky::TemplateRef, 11> craftTemplates{};
  sky::TemplateRef PP99, PP999;
  /// The wingman copy the last wingman change removed.
  sky::ObjRef MINI_PP;
  /// Wingman templates by number.
  std::array<sky::TemplateRef, 11> wingmanTemplates{};
  /// Selection buttons (recognised by object name; these references are not consulted).
  std::array<sky::ObjRef, 11> craftButtons{};
  sky::ObjRef BUTTEON99;
  std::array<sky::ObjRef, 11> wingmanButtons{};
  /// Requests to switch to main craft 7 or 11; cleared when served.
  bool PP07_ON = false;
  bool PP11_ON = false;
  /// The scene's PP_NOMAR (working copy of the chosen numbers).
  sky::Ref<PP_NOMAR> PN;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;

  /// Reloads both numbers from the profile and starts the matching change routines.
  void SELLECT_PP();

  /// Main craft change routines.
  sky::Routine PP_CHANGE_1() { return changeMain(1); }
  sky::Routine PP_CHANGE_2() { return changeMain(2); }
  sky::Routine PP_CHANGE_3() { return changeMain(3); }
  sky::Routine PP_CHANGE_4() { return changeMain(4); }
  sky::Routine PP_CHANGE_5() { return changeMain(5); }
  sky::Routine PP_CHANGE_6() { return changeMain(6); }
  sky::Routine PP_CHANGE_7() { return changeMain(7); }
  sky::Routine PP_CHANGE_8() { return changeMain(8); }
  sky::Routine PP_CHANGE_9() { return changeMain(9); }
  sky::Routine PP_CHANGE_10() { return changeMain(10); }
  sky::Routine PP_CHANGE_11() { return changeMain(11); }
  sky::Routine PP_CHANGE_99() { return changeMain(99); }
  sky::Routine PP_CHANGE_999() { return changeMain(999); }
  /// Wingman change routines (99 and 999 only wait 1 s).
  sky::Routine MINI_PP_CHANGE_1() { return changeMini(1); }
  sky::Routine MINI_PP_CHANGE_2() { return changeMini(2); }
  sky::Routine MINI_PP_CHANGE_3() { return changeMini(3); }
  sky::Routine MINI_PP_CHANGE_4() { return changeMini(4); }
  sky::Routine MINI_PP_CHANGE_5() { return changeMini(5); }
  sky::Routine MINI_PP_CHANGE_6() { return changeMini(6); }
  sky::Routine MINI_PP_CHANGE_7() { return changeMini(7); }
  sky::Routine MINI_PP_CHANGE_8() { return changeMini(8); }
  sky::Routine MINI_PP_CHANGE_9() { return changeMini(9); }
  sky::Routine MINI_PP_CHANGE_10() { return changeMini(10); }
  sky::Routine MINI_PP_CHANGE_11() { return changeMini(11); }
  sky::Routine MINI_PP_CHANGE_99() { return changeMini(99); }
  sky::Routine MINI_PP_CHANGE_999() { return changeMini(999); }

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
  void removeModel(sky::ObjRef& slot, const char* modelName);
  /// Spawns template `t` under the craft body PC; a missing template is logged as `what` `n`.
  void spawnModel(sky::Template* t, const char* what, int n);
  /// Acts on a touch released over a selection button.
  void pressButton(std::string_view name);
};
