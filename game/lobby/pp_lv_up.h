// The lobby's hangar panel: shows the chosen main craft and wingman (display model, price panel,
// level, attack and energy for this level and the next), changes the choice with the selection
// buttons, sells the next level for coins and hides the buttons of craft not yet unlocked.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"
#include "game/lobby/pp_select_ui.h"

/// The hangar panel. Reads and writes the profile's coins, chosen numbers and craft levels; a
/// purchase changes the level and the coins in memory and then saves the profile once.
class PP_LV_UP : public sky::Component, public CraftButtons {
  SKY_COMPONENT(PP_LV_UP)
 public:
  /// The scene's relay, found on "PP_NOMAL" before the first frame.
  sky::Ref<PP_NOMAR> PN;
  /// Selection frames moved onto the chosen main craft's and wingman's button.
  sky::ObjRef PP_SERECT_UI, MINI_PP_SERECT_UI;
  /// The coins shown (a copy of the profile's).
  float COIN_TOTAL = 0;
  /// Shown when a purchase lacks coins.
  sky::ObjRef shortage_PANNEL;
  /// Level and next-level price of the chosen main craft.
  int32_t PP_LV = 0;
  float coinp = 0;
  /// The panel's copies of the main craft levels (1 until loaded).
  std::array<int32_t, 11> craftLevels{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  /// Level and next-level price of the chosen wingman.
  int32_t MINI_PP_LV = 0;
  float MINI_coinp = 0;
  /// The panel's copies of the wingman levels (1 until loaded).
  std::array<int32_t, 11> wingmanLevels{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  // The main craft selection buttons PP01 … PP11 come with CraftButtons.
  /// Per main craft price panels.
  std::array<sky::ObjRef, 11> craftPricePanels{};
  /// Per wingman price panels.
  std::array<sky::ObjRef, 11> wingmanPricePanels{};
  /// Wingman selection buttons.
  std::array<sky::ObjRef, 11> wingmanButtons{};
  /// Lobby display models of the main craft.
  std::array<sky::ObjRef, 11> craftModels{};
  sky::ObjRef PP_99_LOBBY;
  /// Lobby display models of the wingmen.
  std::array<sky::ObjRef, 11> wingmanModels{};
  /// Coins.
  sky::Ref<sky::TextMesh> COIN_TOTAL_TXT;
  /// Prices of the next main craft level and the next wingman level.
  sky::Ref<sky::TextMesh> COIN_LV_UP_PRISE_TXT, MINI_COIN_LV_UP_PRISE_TXT;
  /// Attack and energy at the current level (two displays each).
  sky::Ref<sky::TextMesh> PP_AT_TXT, PP_HP_TXT, PP_AT_TXT_1, PP_HP_TXT_1;
  /// Attack and energy at the next level.
  sky::Ref<sky::TextMesh> PP_AT_NEXT_TXT, PP_HP_NEXT_TXT;
  /// Current and next level.
  sky::Ref<sky::TextMesh> PP_LV_TXT, PP_LV_NEXT_TXT;
  /// The same for the wingman (no energy figure).
  sky::Ref<sky::TextMesh> MINI_PP_AT_TXT, MINI_PP_AT_TXT_1, MINI_PP_AT_NEXT_TXT, MINI_PP_LV_TXT,
      MINI_PP_LV_NEXT_TXT;
  /// The level-up panels of main craft and wingman, opened and closed by touch.
  sky::ObjRef LV_UP_PRISE, LV_UP_MINI_PRISE;
  /// Effect shown after a purchase (started again by each purchase).
  sky::ObjRef PORTAL3;

  // Beyond the panel's own set: the special craft's button and card, the level badges of the
  // showcase, and the displays that explain a craft whose strength is fixed.
  /// Selection button and price panel of the special craft 99.
  sky::ObjRef PP99, PP99_PRISE;
  /// Second display of the current level (the showcase's badge).
  sky::Ref<sky::TextMesh> PP_LV_TXT_1, MINI_PP_LV_TXT_1;
  /// Shown instead of the level figures while a craft without levels (6, 99) is chosen.
  sky::ObjRef PP_FIXED, MINI_PP_FIXED;
  /// Shown when a purchase is refused because the chosen craft has no levels.
  sky::ObjRef NO_LV_UP_PANNEL;
  /// The coins a refused purchase lacks.
  sky::Ref<sky::TextMesh> SHORTAGE_TXT;

  void fields(sky::FieldVisitor& v) override;
  /// Loads the levels, shows the choice and the coins, hides the locked selection buttons.
  void start() override;
  /// On a touch release, acts on the touched object's name.
  void update() override;

  /// Copies the profile's main craft levels (1 … 5, 7 … 11) into the panel.
  void PP_LV_LOAD();
  /// Copies the profile's wingman levels (1 … 5, 7 … 11) into the panel.
  void MINI_PP_LV_LOAD();
  /// Shows the chosen main craft's model and price panel, takes its level, moves the frame.
  void PP_LOBBY_HIDE();
  /// The same for the wingman.
  void MINI_PP_LOBBY_HIDE();
  /// Writes the main craft's figures for PP_LV and PP_LV + 1 and the next level's price.
  void PP_LV_UP_TEXT();
  /// Writes the wingman's figures for MINI_PP_LV and MINI_PP_LV + 1 and the next level's price.
  void MINI_PP_LV_UP_TEXT();
  /// Raises the chosen main craft's level by one in the panel and in the profile (in memory).
  void PP_COIN_PRISE();
  /// Raises the chosen wingman's level by one in the panel and in the profile (in memory).
  void MINI_PP_COIN_PRISE();

  /// Acts on a touch released over the object named `name` (every matching row of the table).
  void touch(std::string_view name);
  /// Buys the next level of the chosen main craft (the button "COIN_PRISE").
  void buyMainLevel();
  /// Buys the next level of the chosen wingman (the button "MINI_COIN_PRISE").
  void buyWingmanLevel();

 private:
  struct Side;
  Side side(bool wingman);
  void load(const Side& s);
  void showChoice(const Side& s);
  void writeFigures(const Side& s);
  void raiseLevel(const Side& s);
  void buy(const Side& s);
  void unlockButtons();
  void showCoins();
};
