// Fixture of the game-services tests: a world over its own data folder with the profile, the
// stage context and the service managers, the managers' clients replaced by scriptable fakes
// (or left local), and a "LOBBY" scene to go back to.
#pragma once

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/platform/fake_ads.h"
#include "engine/platform/fake_game_services.h"
#include "game/core/data_manager.h"
#include "game/core/stage_context.h"
#include "game/services/ad_manager.h"
#include "game/services/game_manager.h"
#include "tests/support/temp_folder.h"

namespace svc {

/// A fresh folder under the system's temporary folder, removed with the object.
using TempFolder = skytest::TempFolder;

/// Which clients the managers get.
enum class Clients { Fakes, Local };

/// A world with DataManager, EP_LV_MANAGER, GameManager (with a status display) and AdmobManager.
class ServicesWorld {
 public:
  /// Over `data` (a folder of its own when null). `settings` is written to settings.json first.
  /// With `content`, the game's templates and texts are installed (the overlays need them).
  explicit ServicesWorld(Clients clients = Clients::Fakes, const TempFolder* data = nullptr,
                         const std::string& settings = "", bool content = false);
  ~ServicesWorld();

  sky::World& world() { return *world_; }
  DataManager& dm() { return *DataManager::instance(*world_); }
  StageContext& lv() { return *StageContext::instance(*world_); }
  GameManager& gm() { return *GameManager::instance(*world_); }
  AdManager& ads() { return *AdManager::instance(*world_); }
  PlayerData& profile() { return dm().nowPlayer; }
  /// The fakes (null with local clients).
  sky::FakeGameServices* fake = nullptr;
  sky::FakeAds* fakeAds = nullptr;
  const TempFolder& folder() const { return data_ ? *data_ : own_; }

  /// Runs `n` frames.
  void frames(int n);
  /// Runs frames until `seconds` of game time have passed.
  void runGame(float seconds);
  /// The status text as shown (English without a text table), and whether it is shown.
  std::string status() const;
  bool statusShown() const;
  /// The record in the save file (the default record when there is none).
  PlayerData saved() const;
  /// Saves `p` as the profile (memory and file).
  void saveProfile(const PlayerData& p);
  /// Times the scene "LOBBY" was built.
  int lobbyLoads = 0;

 private:
  TempFolder own_;
  const TempFolder* data_ = nullptr;
  std::unique_ptr<sky::World> world_;
  sky::ObjRef status_;
};

/// Stage 12 with its game-over panel. The panel converts a coin score of 100 into 120 coins:
/// coin factor 0, edit factor 4/3, so (100 + 0) x 0.45 x 4/3 x 2 = 120.
class PanelWorld : public ServicesWorld {
 public:
  explicit PanelWorld(Clients clients = Clients::Fakes, bool content = false);
  sky::ObjRef panel, coinText;
  /// The run ends with `coinScore` and the panel pays.
  void die(float coinScore = 100);
  /// The panel's coin text.
  std::string coins();
};

/// A profile record's JSON text with coins `coin` (and `marker` in PHO).
std::string profileText(float coin, int32_t marker = kProfileMarker);

}  // namespace svc
