// The craft's energy, power level and death (on the craft model "PLAYER_PLANE_0(Clone)"), and the
// wingman's power level (on "MINI_PLAYER_PLANE_0(Clone)").
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/craft_growth.h"
#include "game/core/scrolling_rig.h"
#include "game/enemies/enemy_shot.h"
#include "game/player/craft_loader.h"

/// Switches the weapon sets for a power level: exclusive set n alone at level n, cumulative sets
/// 2..n on. Levels above 6 show the sets of level 6; nothing is switched back off.
void applyWeaponSets(int powLv, int powLvPlus, sky::ObjRef* const exclusive[6],
                     sky::ObjRef* const cumulative[6]);

/// The power levels and weapon sets of a craft model (main craft and wingman alike).
struct WeaponSetLevels {
  /// Power level: selects the exclusive weapon set.
  int32_t powerLevel = 1;
  /// Second power counter: selects the cumulative weapon sets.
  int32_t cumulativePowerLevel = 1;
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
class CraftEnergy : public ShotTarget, public MainCraftFlags, public WeaponSetLevels {
  SKY_COMPONENT(CraftEnergy, "PP_ENERGY")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<CraftEnergy>> routines();
  /// The craft's visible body; its first drawable part blinks red on hits.
  sky::ObjRef body;
  /// Current energy.
  float energy = 0.f;
  /// Full energy, computed before the first frame.
  float fullEnergy = 0.f;
  /// Unused.
  float damage = 0.f;
  /// The scrolling rig "MAIN_CTRL".
  sky::Ref<ScrollingRig> unusedRig;
  /// The "Main Camera" object (jolted on hits).
  sky::TransformRef unusedRigObject;
  /// Unused scene references.
  sky::ObjRef unusedSteering;
  sky::ObjRef gameOverPanel;
  /// The "MISSION_CLEAR" object found by the death sequence, if any.
  sky::ObjRef stageClear;
  /// Unused scene reference.
  sky::ObjRef unusedPauseButton;
  /// The craft loader "PP_SELECT_MG".
  sky::Ref<CraftLoader> craftLoader;
  /// Explosion spawned twice by the death sequence.
  sky::TemplateRef bob;
  /// Hit spark, activated at each hit.
  sky::ObjRef hitSpark;
  /// Coin pickup effect, restarted at each coin contact.
  sky::ObjRef coinEffect;
  /// The energy panel near the craft: number, bar and the panel itself.
  sky::Ref<sky::UIText> barText;
  sky::Ref<sky::UIImage> bar;
  sky::ObjRef energyPanel;
  /// The permanent energy display at the top ("ProgressIndicator_TOP", "LoadingBar_TOP").
  sky::Ref<sky::UIText> topEnergyText;
  sky::Ref<sky::UIImage> topEnergyBar;
  /// Unused.
  sky::ObjRef unusedTopPanel;
  /// The special craft 99 (the inherited PP_01 … PP_11 say which main craft this model is).
  bool specialCraft = false;
  /// The selected craft's level, from the profile.
  int32_t pplv = 0;
  /// The model's base level for the power thresholds.
  int32_t baseLevel = 0;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void onContactEnter(sky::GameObject& other) override;

  /// Camera jolt and red screen flash.
  sky::Routine phaseOne();
  /// Hit blink: untouchable for 0.6 s, panel shown for a while.
  sky::Routine phaseTwo();
  /// Shows the energy panel for 2.5 s.
  sky::Routine phaseThree();
  /// Switches the weapon sets for the power level after 0.05 s.
  sky::Routine switchWeaponSetsSoon();
  /// Death sequence: explosions, halt, game-over panel, model destroyed.
  sky::Routine deathSequence();
  /// Does nothing.
  void afterDeath() {}

  /// Starts the routine of that name ("Paten1" ... "PP_DEAD"); false for an unknown name.
  bool startByName(std::string_view name);
  /// Shows the current energy on the near panel and the top display.
  void showEnergy();
  /// Energy lost to a shot that brings no blink (the ten-shot gun's pooled shots): the displays
  /// show the new energy, and at 0 or less the death sequence starts as after any hit.
  void loseEnergyWithoutBlink(float amount) override;
  /// The craft number whose flag is set (1..11 without 6), or 0.
  int craftNumber() const;

 private:
  /// What an enemy hit of `damage` takes from the craft: the stage's own hit factor applied
  /// (unchanged without a stage context). Every enemy shot and body that lowers the energy goes
  /// through it.
  float hitEnergy(float damage);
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
class WingmanPower : public sky::Component, public WeaponSetLevels {
  SKY_COMPONENT(WingmanPower, "PP_ENERGY_MINI")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<WingmanPower>> routines();
  /// The craft loader "PP_SELECT_MG".
  sky::Ref<CraftLoader> craftLoader;

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Switches the weapon sets for the power level after 0.05 s.
  sky::Routine switchWeaponSetsSoon();
  /// Starts the routine of that name ("POW_LV_PATTEN1"); false for an unknown name.
  bool startByName(std::string_view name);
};
