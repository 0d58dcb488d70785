// Fixture of the result and boss tests: a world over its own data folder with the profile and
// stage-context singletons, and a small stage scene holding the pieces the result panels use.
#pragma once

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"
#include "game/core/stage_context.h"
#include "game/enemies/end_volume.h"
#include "game/player/craft_energy.h"
#include "game/player/steering.h"
#include "game/run/game_over_panel.h"
#include "game/run/stage_clear.h"

namespace rt {

/// A world over a fresh data folder (removed afterwards) with DataManager and EP_LV_MANAGER.
class ResultsWorld {
 public:
  ResultsWorld();
  ~ResultsWorld();
  ResultsWorld(const ResultsWorld&) = delete;
  ResultsWorld& operator=(const ResultsWorld&) = delete;

  sky::World& world() { return *world_; }
  DataManager& dm() { return *DataManager::instance(*world_); }
  StageContext& lv() { return *StageContext::instance(*world_); }
  PlayerData& profile() { return dm().nowPlayer; }
  /// The record in the save file (default record when there is none).
  PlayerData saved() const;
  bool hasSaveFile() const;

  /// Registers `scene` with `build`, loads it now, derives the stage context and runs one frame
  /// (so the scene's objects have started).
  void loadStage(const std::string& scene, std::function<void(sky::World&)> build);
  /// Runs frames until `seconds` of game time have passed (at the current time scale); stops
  /// early once time stands still (time scale 0).
  void runGame(float seconds);

 private:
  std::string folder_;
  std::unique_ptr<sky::World> world_;
};

/// The stage-scene pieces the result panels use. Objects are created by `build` below.
struct StageScene {
  sky::ObjRef playerCtrl;             ///< "PLAYER_CTRL" with a disabled PP_CTRL (fields only).
  sky::ObjRef craft;                  ///< "PLAYER_PLANE_0(Clone)" with a disabled PP_ENERGY.
  sky::ObjRef endVolume, endVolume1;  ///< "EP_END", "EP_END_1".
  sky::ObjRef camera;                 ///< "Main Camera".
  sky::ObjRef pause;                  ///< "POUSE".
  sky::ObjRef joystick;               ///< "Joystick Background".
  sky::ObjRef clear;                  ///< "MISSION_CLEAR", inactive.
  sky::ObjRef getTr;                  ///< Its unlock display.
  sky::ObjRef stars[4];               ///< Star icons, inactive.
  sky::ObjRef nextButton;             ///< Active until the gate hides it.
  sky::ObjRef banner;                 ///< MISSION_CLEAR_IMG, inactive.
  sky::ObjRef deadPanel;              ///< "DEAD_PANNEL" under "DEAD_PANNEL_1", inactive.
  sky::ObjRef noTouch;                ///< "NO_TOUCH_BUTTON".
  sky::ObjRef hudCoins;               ///< The HUD's coin count "COIN_TXT" (HUD_COIN).

  StageClear* missionClear() const { return clear->get<StageClear>(); }
  GameOverPanel* deadPannel() const { return deadPanel->get<GameOverPanel>(); }
  CraftEnergy* energy() const { return craft ? craft->get<CraftEnergy>() : nullptr; }
  Steering* steering() const { return playerCtrl->get<Steering>(); }
  EndVolume* end(int i) const { return (i == 0 ? endVolume : endVolume1)->get<EndVolume>(); }
  /// Text of a text mesh child of the clear panel or game-over panel.
  static std::string text(const sky::ObjRef& o) { return o->get<sky::TextMesh>()->text; }

  /// Builds the scene into `w` (call from a scene builder).
  void build(sky::World& w);
};

/// The unlock models "PP02", "MINI_PP02" as templates of `w` (created once per world).
void addUnlockTemplates(sky::World& w);

}  // namespace rt
