// The stage clear: the result panel that pays the run's coins, awards the stage's stars, raises
// the highest cleared stage and stops time. GET_TR shows the craft a first clear unlocks;
// CLEAR_MENT_2 writes a stage's star-2 mission text.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"
#include "game/enemies/end_volume.h"
#include "game/player/craft_energy.h"
#include "game/player/stage_clock.h"
#include "game/run/run_result.h"

/// Shows the model of the craft that the chosen stage unlocks on its first clear.
class UnlockedCraftShow : public sky::Component {
  SKY_COMPONENT(UnlockedCraftShow, "GET_TR")
 public:
  sky::TemplateRef craft2Model, craft3Model, craft4Model, craft5Model, craft7Model, craft8Model,
      craft10Model, craft11Model;  ///< Main craft models.
  sky::TemplateRef wingman2Model, wingman3Model, wingman4Model, wingman5Model, wingman8Model,
      wingman9Model, wingman10Model,
      wingman11Model;         ///< Wingman models.
  int32_t clearedAtShow = 0;  ///< The profile's highest cleared stage when GET ran.
  sky::ObjRef showWithModel;  ///< Shown with an unlock model (its caption and frame).
  sky::ObjRef hideWithModel;  ///< Hidden while an unlock model shows (what its place holds).

  void fields(sky::FieldVisitor& v) override;
  /// Spawns the unlock model of the chosen stage as a child when that stage is not cleared yet.
  void showUnlockedCraft();
  /// The unlock model of `stage`, or nullptr when the stage unlocks nothing.
  const sky::TemplateRef* modelForStage(int stage) const;

 private:
  /// Shows a copy of a craft template as a display model: its look only (every behaviour and
  /// contact volume left out), drawn over the panel.
  void showDisplayModel(sky::Template& craft);
};

/// The stage-clear object "MISSION_CLEAR": inactive until the stage is won.
class StageClear : public sky::Component {
  SKY_COMPONENT(StageClear, "MISSION_CLEAR")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<StageClear>> routines();
  sky::Ref<::UnlockedCraftShow> unlockShow;        ///< The unlock display.
  sky::ObjRef unusedPauseButton;                   ///< The pause button "POUSE", hidden.
  int32_t starTotal = 0;                           ///< Working copy of the profile's star total.
  sky::Ref<ChosenCraftRelay> relay;                ///< Found on "PP_NOMAL".
  int32_t unusedFeaturedCraft = 0;                 ///< Not read.
  int32_t unusedFeaturedWingman = 0;               ///< Not read.
  sky::Ref<sky::TextDisplay> featuredCraftText;    ///< Featured craft label.
  sky::Ref<sky::TextDisplay> featuredCraftShadow;  ///< Its shadow copy.
  bool unusedWingman = false;                      ///< Not read.
  sky::Ref<::StageClock> stageClock;               ///< Not read.
  sky::Ref<sky::TextDisplay> coinsWonText;         ///< The coins won, "N0".
  float coinBalance = 0;                           ///< Coin balance after the win.
  bool multiplyCoins = false;              ///< Multiply the coin result by COIN_EDIT_NUMBER.
  float coinFactor = 1;                    ///< That factor.
  int32_t stageNumber = 0;                 ///< Stage number of the loaded scene.
  int32_t highestCleared = 0;              ///< The profile's highest cleared stage at activation.
  sky::ObjRef nextButton;                  ///< Hidden when the next stage stays locked.
  sky::ObjRef clearBanner;                 ///< The clear banner.
  float gg = 0;                            ///< Not read.
  sky::Ref<::CraftEnergy> craftEnergy;     ///< The craft's energy on "PLAYER_PLANE_0(Clone)".
  sky::Ref<::EndVolume> endVolume;         ///< End volume "EP_END".
  sky::Ref<::EndVolume> secondEndVolume;   ///< End volume "EP_END_1".
  float unusedEnergy = 0;                  ///< Not read.
  int32_t endCount = 0;                    ///< EE's enemy count at the award.
  int32_t secondEndCount = 0;              ///< EE_1's enemy count at the award.
  std::array<sky::ObjRef, 4> starIcons{};  ///< Star icons.
  std::array<int32_t, 4> starFlags{};      ///< This stage's star flags of the current mode.
  std::array<int32_t, 4> hardStarFlags{};  ///< Not read (both modes use the four fields above).
  sky::Ref<sky::TextDisplay> stageNumberText;  ///< The stage number, "N0".
  std::string stageScene;                      ///< Scene name with "A_STAGE_" removed.
  std::string nextStageScene;                  ///< Not read.
  sky::TransformRef unusedRig;                 ///< The object "Main Camera".
  bool unusedReplay = false;                   ///< Not read.
  bool unusedNextStage = false;                ///< Not read.
  bool unusedLobbyStage = false;               ///< Not read.
  int32_t speaker = 0;                         ///< Portrait: 0 girl, 1 king, 2 queen.
  sky::Ref<sky::TextDisplay> briefingText;     ///< The portrait's line (speaker_lines.h).
  sky::ObjRef girlFace, kingFace, queenFace;   ///< The three portraits.
  sky::Ref<sky::TextDisplay> clearText;        ///< Clear text, tinted in hard mode.
  sky::ObjRef postCamera;  ///< The camera carrying the post-processing effect (switched off).
  /// The finger overlay, put out of sight (as the game-over panel does) so that it never shows
  /// over this panel.
  sky::ObjRef noTouchOverlay;
  /// The coin score the coins were paid for ("N0"), beside COIN_PLUS_TXT: the figure the HUD
  /// showed, so the conversion shows as collected -> paid.
  sky::Ref<sky::TextDisplay> coinsCollectedText;

  void fields(sky::FieldVisitor& v) override;
  /// The activation: pays the coins, shows the stage and starts the award. Does nothing (and
  /// hides the panel again) when the run already ended by a game over.
  void onEnable() override;
  /// A start volume starts the award again (each star still counts once).
  void onContactEnter(sky::GameObject& other) override;
  /// Shows what the panel paid, doubled by each rewarded viewing of its offer.
  void update() override;

  /// Award: stars, highest cleared stage, save, next-stage gate; time stops 3 s later.
  sky::Routine phaseOne();

  /// True once this panel's activation ran (the run ended as cleared).
  bool resultShown() const { return shown_; }
  /// The coins this panel collected and paid (nothing before its activation).
  const RunCoins& coinsOfRun() const { return coins_; }

 private:
  bool shown_ = false;
  bool practice_ = false;  // a practice flight: nothing paid, awarded or saved
  RunCoins coins_;
  RunCoinLine coinLine_;
};

/// Writes the star-2 mission text of the chosen stage in the profile's language.
class StarTwoMissionText : public sky::Component {
  SKY_COMPONENT(StarTwoMissionText, "CLEAR_MENT_2")
 public:
  /// The registered instance, or nullptr.
  static StarTwoMissionText* instance(sky::World& world);

  std::string koreanText, englishText, japaneseText, simplifiedChineseText,
      traditionalChineseText;  ///< Usual mission, languages 0 .. 4.
  std::string koreanProtectText, englishProtectText, japaneseProtectText,
      simplifiedChineseProtectText,
      traditionalChineseProtectText;  ///< The protect mission.
  std::string koreanRescueText, englishRescueText, japaneseRescueText, simplifiedChineseRescueText,
      traditionalChineseRescueText;  ///< The rescue mission.
  int32_t gunState = 0;              ///< Not read.
  /// Text-table keys that fill the usual, protect and rescue texts at creation (when set).
  std::string textKey, protectKey, rescueKey;
  sky::Ref<sky::TextDisplay> missionText;        ///< The text.
  sky::Ref<sky::TextDisplay> missionShadowText;  ///< Its shadow copy.
  sky::ObjRef fourthMissionLine;                 ///< A further mission line some stages hide.

  void fields(sky::FieldVisitor& v) override;
  /// Registers itself; a different registered instance has its object destroyed.
  void awake() override;
  /// The usual mission text, then shows CLEAR_MENT_4_DARK_TXT.
  void showUsualMission();
  /// The protect mission text, then shows CLEAR_MENT_4_DARK_TXT.
  void protect();
  /// The rescue mission text, then hides CLEAR_MENT_4_DARK_TXT.
  void rescue();
  /// Hides CLEAR_MENT_4_DARK_TXT.
  void hideFourthMissionLine();

 private:
  void show(const std::string& k, const std::string& e, const std::string& j, const std::string& c,
            const std::string& t);
};
