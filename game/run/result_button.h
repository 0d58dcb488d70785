// The buttons of the result panels: replay, next stage, lobby, each after a fade to black.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/player/steering.h"

class StageClear;

/// One result-panel button; which one is scene data (one flag set).
class ResultButton : public sky::Component {
  SKY_COMPONENT(ResultButton, "MC_BUTTON")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<ResultButton>> routines();
  bool unusedReplay = false;          ///< Replays the active stage.
  bool unusedNextStage = false;       ///< Goes on to the next stage.
  bool unusedLobbyStage = false;      ///< Returns to the lobby.
  std::string stageScene;             ///< Scene the replay loads.
  std::string nextStageScene;         ///< Scene the next-stage button loads.
  sky::Ref<::StageClear> stageClear;  ///< The scene's stage clear (its FINAL_ST_NUM).
  sky::Ref<::Steering> steering;      ///< The steering found at the touch.
  sky::ObjRef blackScreen;            ///< Shown before the scene changes.

  /// The lobby's scene name.
  static constexpr const char* kLobbyScene = "LOBBY";
  /// Game time before the black screen, and from it to the scene load.
  static constexpr float kFadeWait = 0.05f;
  static constexpr float kBlackWait = 0.07f;

  void fields(sky::FieldVisitor& v) override;
  /// Slows time, then starts the routine of this button. A scene that is not built is never
  /// loaded: the next stage falls back to the lobby; without that too the touch is ignored.
  void onPointerUpAsButton() override;

  /// Loads NOW_Stage_Scene after the fade.
  sky::Routine reloadStage();
  /// Loads NEXT_Stage_Scene after the fade.
  sky::Routine loadNextStage();
  /// Loads "LOBBY" after the fade.
  sky::Routine loadLobby();

 private:
  /// Waits, shows the black screen, waits again and loads `scene`.
  sky::Routine fadeAndLoad(std::string scene);
};
