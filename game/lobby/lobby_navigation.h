// The lobby's navigation: its start button loads the chosen stage (after saving the profile and
// reporting the score), and its panel buttons.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"
#include "game/core/stage_scene_name.h"

/// Acts on the object under each touch release: "STAGE_START", "POUSE", "NEXT", "BACK".
class LobbyNavigation : public sky::Component {
  SKY_COMPONENT(LobbyNavigation, "NEXT_SCENE")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<LobbyNavigation>> routines();
  std::string log;                        ///< Result of the last leaderboard report.
  std::string stageScene;                 ///< The stage scene to load (the stage map's).
  int32_t stageNumber = 0;                ///< Copy of the profile's FINAL_ST_NUM.
  sky::Ref<::ChosenCraftRelay> relay;     ///< The scene's relay "PP_NOMAL".
  sky::ObjRef blackScreen;                ///< Shown before the stage loads.
  sky::ObjRef swipe;                      ///< The lobby's swipe handler.
  sky::Ref<sky::Animator> lobbyAnimator;  ///< The lobby's animation player.

  /// Longest touch ray, in units.
  static constexpr float kRayLength = 1111.f;
  /// Game time from the start touch to the stage load (two waits).
  static constexpr float kStartWait1 = 1.5f;
  static constexpr float kStartWait2 = 1.f;

  void fields(sky::FieldVisitor& v) override;
  /// Sets up the animation speed, finds PN, copies FINAL_ST_NUM; takes the remembered stage.
  void start() override;
  /// On a touch release, acts on the touched object's name.
  void update() override;

  /// Shows the black screen, waits 2.5 s and loads the stage.
  sky::Routine phaseOne();

 private:
  void startStage();
};
