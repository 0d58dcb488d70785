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
#include "game/enemies/ep_end.h"
#include "game/player/coin_manager.h"
#include "game/player/pp_energy.h"
#include "game/run/run_result.h"

/// Shows the model of the craft that the chosen stage unlocks on its first clear.
class GET_TR : public sky::Component {
  SKY_COMPONENT(GET_TR)
 public:
  sky::TemplateRef PP02, PP03, PP04, PP05, PP07, PP08, PP10, PP11;  ///< Main craft models.
  sky::TemplateRef MINI_PP02, MINI_PP03, MINI_PP04, MINI_PP05, MINI_PP08, MINI_PP09, MINI_PP10,
      MINI_PP11;                ///< Wingman models.
  int32_t START_FINAL_NUM = 0;  ///< The profile's highest cleared stage when GET ran.
  sky::ObjRef SHOW_WITH_MODEL;  ///< Shown with an unlock model (its caption and frame).
  sky::ObjRef HIDE_WITH_MODEL;  ///< Hidden while an unlock model shows (what its place holds).

  void fields(sky::FieldVisitor& v) override;
  /// Spawns the unlock model of the chosen stage as a child when that stage is not cleared yet.
  void GET();
  /// The unlock model of `stage`, or nullptr when the stage unlocks nothing.
  const sky::TemplateRef* modelForStage(int stage) const;

 private:
  /// Shows a copy of a craft template as a display model: its look only (every behaviour and
  /// contact volume left out), drawn over the panel.
  void showDisplayModel(sky::Template& craft);
};

/// The stage-clear object "MISSION_CLEAR": inactive until the stage is won.
class MISSION_CLEAR : public sky::Component {
  SKY_COMPONENT(MISSION_CLEAR)
 public:
  sky::Ref<::GET_TR> GET_TR;                      ///< The unlock display.
  sky::ObjRef POUSE;                              ///< The pause button "POUSE", hidden.
  int32_t STAR_TOTAL = 0;                         ///< Working copy of the profile's star total.
  sky::Ref<PP_NOMAR> PN;                          ///< Found on "PP_NOMAL".
  int32_t CLEAR_PP = 0;                           ///< Not read.
  int32_t MINI_CLEAR_PP = 0;                      ///< Not read.
  sky::Ref<sky::TextDisplay> PP_NUMBER_TXT;       ///< Featured craft label.
  sky::Ref<sky::TextDisplay> PP_NUMBER_DARK_TXT;  ///< Its shadow copy.
  bool MINI_PP = false;                           ///< Not read.
  sky::Ref<::COIN_MANAGER> COIN_MANAGER;          ///< Not read.
  sky::Ref<sky::TextDisplay> COIN_PLUS_TXT;       ///< The coins won, "N0".
  float COIN_TOTAL = 0;                           ///< Coin balance after the win.
  bool Coin_EDIT = false;                         ///< Multiply the coin result by COIN_EDIT_NUMBER.
  float COIN_EDIT_NUMBER = 1;                     ///< That factor.
  int32_t FINAL_ST_NUM = 0;                       ///< Stage number of the loaded scene.
  int32_t FINAL_NUM = 0;                   ///< The profile's highest cleared stage at activation.
  sky::ObjRef NEXT_BUTTON;                 ///< Hidden when the next stage stays locked.
  sky::ObjRef MISSION_CLEAR_IMG;           ///< The clear banner.
  float gg = 0;                            ///< Not read.
  sky::Ref<::PP_ENERGY> PE;                ///< The craft's energy on "PLAYER_PLANE_0(Clone)".
  sky::Ref<::EP_END> EE;                   ///< End volume "EP_END".
  sky::Ref<::EP_END> EE_1;                 ///< End volume "EP_END_1".
  float PE_ENERGY = 0;                     ///< Not read.
  int32_t EE_COUNT = 0;                    ///< EE's enemy count at the award.
  int32_t EE_COUNT_1 = 0;                  ///< EE_1's enemy count at the award.
  std::array<sky::ObjRef, 4> starIcons{};  ///< Star icons.
  std::array<int32_t, 4> starFlags{};      ///< This stage's star flags of the current mode.
  std::array<int32_t, 4> hardStarFlags{};  ///< Not read (both modes use the four fields above).
  sky::Ref<sky::TextDisplay> NOW_Stage_NUMBER_TXT;  ///< The stage number, "N0".
  std::string NOW_Stage_Scene;                      ///< Scene name with "A_STAGE_" removed.
  std::string NEXT_Stage_Scene;                     ///< Not read.
  sky::TransformRef PARANT_MCTRL;                   ///< The object "Main Camera".
  bool REPLAY = false;                              ///< Not read.
  bool NEXT_STGAGE = false;                         ///< Not read.
  bool LOBBY_STGAGE = false;                        ///< Not read.
  int32_t FACE = 0;                                 ///< Portrait: 0 girl, 1 king, 2 queen.
  sky::Ref<sky::TextDisplay> K_TALK_TXT;            ///< The portrait's line (speaker_lines.h).
  sky::ObjRef GIRL_FACE, KING_FACE, QUEEN_FACE;     ///< The three portraits.
  sky::Ref<sky::TextDisplay> M_CL_MENT;             ///< Clear text, tinted in hard mode.
  sky::ObjRef Post;  ///< The camera carrying the post-processing effect (switched off).
  /// The finger overlay, put out of sight (as the game-over panel does) so that it never shows
  /// over this panel.
  sky::ObjRef NO_TOUCH_BUTTON;
  /// The coin score the coins were paid for ("N0"), beside COIN_PLUS_TXT: the figure the HUD
  /// showed, so the conversion shows as collected -> paid.
  sky::Ref<sky::TextDisplay> COIN_COLLECTED_TXT;

  void fields(sky::FieldVisitor& v) override;
  /// The activation: pays the coins, shows the stage and starts the award. Does nothing (and
  /// hides the panel again) when the run already ended by a game over.
  void onEnable() override;
  /// A start volume starts the award again (each star still counts once).
  void onContactEnter(sky::GameObject& other) override;
  /// Shows what the panel paid, doubled by each rewarded viewing of its offer.
  void update() override;

  /// Award: stars, highest cleared stage, save, next-stage gate; time stops 3 s later.
  sky::Routine Paten1();

  /// True once this panel's activation ran (the run ended as cleared).
  bool resultShown() const { return shown_; }
  /// The coins this panel collected and paid (nothing before its activation).
  const RunCoins& coinsOfRun() const { return coins_; }

 private:
  bool shown_ = false;
  RunCoins coins_;
  RunCoinLine coinLine_;
};

/// Writes the star-2 mission text of the chosen stage in the profile's language.
class CLEAR_MENT_2 : public sky::Component {
  SKY_COMPONENT(CLEAR_MENT_2)
 public:
  /// The registered instance, or nullptr.
  static CLEAR_MENT_2* instance(sky::World& world);

  std::string K_text, E_text, J_text, C_text, T_text;  ///< Usual mission, languages 0 .. 4.
  std::string K_protect_text, E_protect_text, J_protect_text, C_protect_text,
      T_protect_text;  ///< The protect mission.
  std::string K_rescue_text, E_rescue_text, J_rescue_text, C_rescue_text,
      T_rescue_text;  ///< The rescue mission.
  int32_t SS = 0;     ///< Not read.
  /// Text-table keys that fill the usual, protect and rescue texts at creation (when set).
  std::string TEXT_KEY, PROTECT_KEY, RESCUE_KEY;
  sky::Ref<sky::TextDisplay> CLEAR_MENT_2_TXT;       ///< The text.
  sky::Ref<sky::TextDisplay> CLEAR_MENT_2_DARK_TXT;  ///< Its shadow copy.
  sky::ObjRef CLEAR_MENT_4_DARK_TXT;                 ///< A further mission line some stages hide.

  void fields(sky::FieldVisitor& v) override;
  /// Registers itself; a different registered instance has its object destroyed.
  void awake() override;
  /// The usual mission text, then shows CLEAR_MENT_4_DARK_TXT.
  void defort();
  /// The protect mission text, then shows CLEAR_MENT_4_DARK_TXT.
  void protect();
  /// The rescue mission text, then hides CLEAR_MENT_4_DARK_TXT.
  void rescue();
  /// Hides CLEAR_MENT_4_DARK_TXT.
  void CLEAR_MENT_4_HIDE();

 private:
  void show(const std::string& k, const std::string& e, const std::string& j, const std::string& c,
            const std::string& t);
};
