// The lobby's hangar panel: shows the chosen main craft and wingman (display model, price panel,
// level, attack and energy for this level and the next), changes the choice with the selection
// buttons, sells the next level for coins and hides the buttons of craft not yet unlocked.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"
#include "game/lobby/selection_frames.h"

/// The hangar panel. Reads and writes the profile's coins, chosen numbers and craft levels; a
/// purchase changes the level and the coins in memory and then saves the profile once.
class HangarPanel : public sky::Component, public CraftButtons {
  SKY_COMPONENT(HangarPanel, "PP_LV_UP")
 public:
  /// The scene's relay, found on "PP_NOMAL" before the first frame.
  sky::Ref<ChosenCraftRelay> relay;
  /// Selection frames moved onto the chosen main craft's and wingman's button.
  sky::ObjRef craftFrame, wingmanFrame;
  /// The coins shown (a copy of the profile's).
  float coinBalance = 0;
  /// Shown when a purchase lacks coins.
  sky::ObjRef shortagePanel;
  /// Level and next-level price of the chosen main craft.
  int32_t craftLevel = 0;
  float craftPrice = 0;
  /// The panel's copies of the main craft levels (1 until loaded).
  std::array<int32_t, 11> craftLevels{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  /// Level and next-level price of the chosen wingman.
  int32_t wingmanLevel = 0;
  float wingmanPrice = 0;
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
  sky::ObjRef specialModel;
  /// Lobby display models of the wingmen.
  std::array<sky::ObjRef, 11> wingmanModels{};
  /// Coins.
  sky::Ref<sky::TextMesh> coinTotalText;
  /// Prices of the next main craft level and the next wingman level.
  sky::Ref<sky::TextMesh> craftPriceText, wingmanPriceText;
  /// Attack and energy at the current level (two displays each).
  sky::Ref<sky::TextMesh> craftAttackText, craftEnergyText, craftAttackText2, craftEnergyText2;
  /// Attack and energy at the next level.
  sky::Ref<sky::TextMesh> craftNextAttackText, craftNextEnergyText;
  /// Current and next level.
  sky::Ref<sky::TextMesh> craftLevelText, craftNextLevelText;
  /// The same for the wingman (no energy figure).
  sky::Ref<sky::TextMesh> wingmanAttackText, wingmanAttackText2, wingmanNextAttackText,
      wingmanLevelText, wingmanNextLevelText;
  /// The level-up panels of main craft and wingman, opened and closed by touch.
  sky::ObjRef craftLevelUpPanel, wingmanLevelUpPanel;
  /// Effect shown after a purchase (started again by each purchase).
  sky::ObjRef purchaseEffect;

  // Beyond the panel's own set: the special craft's button and card, the level badges of the
  // showcase, and the displays that explain a craft whose strength is fixed.
  /// Selection button and price panel of the special craft 99.
  sky::ObjRef specialButton, specialPricePanel;
  /// Second display of the current level (the showcase's badge).
  sky::Ref<sky::TextMesh> craftLevelBadge, wingmanLevelBadge;
  /// Shown instead of the level figures while a craft without levels (6, 99) is chosen.
  sky::ObjRef craftFixedNote, wingmanFixedNote;
  /// Shown when a purchase is refused because the chosen craft has no levels.
  sky::ObjRef noLevelsPanel;
  /// The coins a refused purchase lacks.
  sky::Ref<sky::TextMesh> shortageText;

  void fields(sky::FieldVisitor& v) override;
  /// Loads the levels, shows the choice and the coins, hides the locked selection buttons.
  void start() override;
  /// On a touch release, acts on the touched object's name.
  void update() override;

  /// Copies the profile's main craft levels (1 … 5, 7 … 11) into the panel.
  void loadCraftLevels();
  /// Copies the profile's wingman levels (1 … 5, 7 … 11) into the panel.
  void loadWingmanLevels();
  /// Shows the chosen main craft's model and price panel, takes its level, moves the frame.
  void showChosenCraft();
  /// The same for the wingman.
  void showChosenWingman();
  /// Writes the main craft's figures for PP_LV and PP_LV + 1 and the next level's price.
  void writeCraftFigures();
  /// Writes the wingman's figures for MINI_PP_LV and MINI_PP_LV + 1 and the next level's price.
  void writeWingmanFigures();
  /// Raises the chosen main craft's level by one in the panel and in the profile (in memory).
  void raiseCraftLevel();
  /// Raises the chosen wingman's level by one in the panel and in the profile (in memory).
  void raiseWingmanLevel();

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
