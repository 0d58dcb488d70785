// The craft's energy, power level and death (on the craft model "PLAYER_PLANE_0(Clone)"), and the
// wingman's power level (on "MINI_PLAYER_PLANE_0(Clone)").
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/enemies/ep_missle.h"
#include "game/lobby/pp_select_mg.h"
#include "game/player/craft_growth.h"
#include "game/run/main_ctrl.h"

/// Switches the weapon sets for a power level: exclusive set n alone at level n, cumulative sets
/// 2..n on. Levels above 6 show the sets of level 6; nothing is switched back off.
void applyWeaponSets(int powLv, int powLvPlus, sky::ObjRef* const exclusive[6],
                     sky::ObjRef* const cumulative[6]);

/// The power levels and weapon sets of a craft model (main craft and wingman alike).
struct WeaponSetLevels {
  /// Power level: selects the exclusive weapon set.
  int32_t POW_LV = 1;
  /// Second power counter: selects the cumulative weapon sets.
  int32_t POW_LV_PLUS = 1;
  /// Exclusive weapon sets, one per power level.
  std::array<sky::ObjRef, 6> weaponSets{};
  /// Cumulative weapon sets (2..n active at level n; set 1 is left alone).
  std::array<sky::ObjRef, 6> cumulativeWeaponSets{};

  /// Lists POW_LV, POW_LV_PLUS and the weapon sets in declaration order.
  void listWeaponSets(sky::FieldVisitor& v);
  /// Switches the weapon sets for the current power levels (applyWeaponSets).
  void switchWeaponSets();
};

/// Energy, hits, hit blink, energy panel, weapon sets and death of the player's craft.
class PP_ENERGY : public ShotTarget, public MainCraftFlags, public WeaponSetLevels {
  SKY_COMPONENT(PP_ENERGY)
 public:
  /// The craft's visible body; its first drawable part blinks red on hits.
  sky::ObjRef PP;
  /// Current energy.
  float PP_ENEGY = 0.f;
  /// Full energy, computed before the first frame.
  float PP_FULL_ENEGY = 0.f;
  /// Unused.
  float DAMAGE = 0.f;
  /// The scrolling rig "MAIN_CTRL".
  sky::Ref<MAIN_CTRL> PARANT_MCTRL;
  /// The "Main Camera" object (jolted on hits).
  sky::TransformRef PARANT_MC;
  /// Unused scene references.
  sky::ObjRef PLAYER_CTRL;
  sky::ObjRef DEAD_PANNEL;
  /// The "MISSION_CLEAR" object found by the death sequence, if any.
  sky::ObjRef MISSION_CL;
  /// Unused scene reference.
  sky::ObjRef POUSE;
  /// The craft loader "PP_SELECT_MG".
  sky::Ref<PP_SELECT_MG> PSM;
  /// Explosion spawned twice by the death sequence.
  sky::TemplateRef bob;
  /// Hit spark, activated at each hit.
  sky::ObjRef mini_bob;
  /// Coin pickup effect, restarted at each coin contact.
  sky::ObjRef Coin_FX;
  /// The energy panel near the craft: number, bar and the panel itself.
  sky::Ref<sky::UIText> ProgressIndicator;
  sky::Ref<sky::UIImage> LoadingBar;
  sky::ObjRef CANV;
  /// The permanent energy display at the top ("ProgressIndicator_TOP", "LoadingBar_TOP").
  sky::Ref<sky::UIText> ProgressIndicator_TOP;
  sky::Ref<sky::UIImage> LoadingBar_TOP;
  /// Unused.
  sky::ObjRef CANV_TOP;
  /// The special craft 99 (the inherited PP_01 … PP_11 say which main craft this model is).
  bool PP_99 = false;
  /// The selected craft's level, from the profile.
  int32_t pplv = 0;
  /// The model's base level for the power thresholds.
  int32_t pow_lv = 0;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void onContactEnter(sky::GameObject& other) override;

  /// Camera jolt and red screen flash.
  sky::Routine Paten1();
  /// Hit blink: untouchable for 0.6 s, panel shown for a while.
  sky::Routine Paten2();
  /// Shows the energy panel for 2.5 s.
  sky::Routine Paten3();
  /// Switches the weapon sets for the power level after 0.05 s.
  sky::Routine POW_LV_PATTEN1();
  /// Death sequence: explosions, halt, game-over panel, model destroyed.
  sky::Routine PP_DEAD();
  /// Does nothing.
  void DEAD2() {}

  /// Starts the routine of that name ("Paten1" ... "PP_DEAD"); false for an unknown name.
  bool startByName(std::string_view name);
  /// Shows the current energy on the near panel and the top display.
  void showEnergy();
  /// Energy lost to a shot that brings no blink (the ten-shot gun's pooled shots): the displays
  /// show the new energy, and at 0 or less the death sequence starts as after any hit.
  void loseEnergyWithoutBlink(float damage) override;
  /// The craft number whose flag is set (1..11 without 6), or 0.
  int craftNumber() const;

 private:
  void takeHit(float damage);
  /// Tints every drawable part of `PP` red, or gives each its own colour back.
  void tintBody(bool red);
  void setContactVolume(bool on);

  /// The drawable parts of `PP` with their own colours, taken before the first tint.
  struct PartColour {
    sky::Ref<sky::MeshRenderer> mesh;
    sky::Ref<sky::SpriteRenderer> sprite;
    sky::Color own;
  };
  std::vector<PartColour> partColours_;
  bool partColoursTaken_ = false;
  // Scratch for taking the parts, sized at the start so that the first hit does not allocate.
  std::vector<sky::MeshRenderer*> meshScratch_;
  std::vector<sky::SpriteRenderer*> spriteScratch_;
};

/// The wingman model's power level and weapon sets.
class PP_ENERGY_MINI : public sky::Component, public WeaponSetLevels {
  SKY_COMPONENT(PP_ENERGY_MINI)
 public:
  /// The craft loader "PP_SELECT_MG".
  sky::Ref<PP_SELECT_MG> PSM;

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Switches the weapon sets for the power level after 0.05 s.
  sky::Routine POW_LV_PATTEN1();
  /// Starts the routine of that name ("POW_LV_PATTEN1"); false for an unknown name.
  bool startByName(std::string_view name);
};
