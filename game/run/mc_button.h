// The buttons of the result panels: replay, next stage, lobby, each after a fade to black.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/player/pp_ctrl.h"

class MISSION_CLEAR;

/// One result-panel button; which one is scene data (one flag set).
class MC_BUTTON : public sky::Component {
  SKY_COMPONENT(MC_BUTTON)
 public:
  bool REPLAY = false;           ///< Replays the active stage.
  bool NEXT_STGAGE = false;      ///< Goes on to the next stage.
  bool LOBBY_STGAGE = false;     ///< Returns to the lobby.
  std::string NOW_Stage_Scene;   ///< Scene the replay loads.
  std::string NEXT_Stage_Scene;  ///< Scene the next-stage button loads.
  sky::Ref<::MISSION_CLEAR> MC;  ///< The scene's stage clear (its FINAL_ST_NUM).
  sky::Ref<::PP_CTRL> PP_C;      ///< The steering found at the touch.
  sky::ObjRef BLACK_SCREEN;      ///< Shown before the scene changes.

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
  sky::Routine REPLAY_C();
  /// Loads NEXT_Stage_Scene after the fade.
  sky::Routine NEXT_STGAGE_C();
  /// Loads "LOBBY" after the fade.
  sky::Routine LOBBY_C();

 private:
  /// Waits, shows the black screen, waits again and loads `scene`.
  sky::Routine fadeAndLoad(std::string scene);
};
