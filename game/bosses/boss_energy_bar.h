// BOSS_ENERGY_BAR: the bar under the HUD that shows how much of a boss is left while it fights.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"

class EnemyEnergy;

/// Shows what is left of a boss: the energy of its parts still standing over their energy when
/// the fight began. The parts are the boss's enemy energies that leave when beaten
/// (`EP_ENERGY.DESTROY_DEAD`), taken from `BOSS` and everything under it, shown or not, when the
/// bar first shows (the boss zone wakes); covers that never fall and helpers that come back are
/// not parts. `BAR` shows while the boss fights and hides once its last part is gone, the boss
/// itself is gone or hidden, or the stage clear `MISSION_CL` shows; hiding as the boss falls, it
/// asks the device for a vibration.
///
/// The bar only shows the fight: its object and everything under it are left out of the state
/// hash, and nothing reads it back.
class BossEnergyBar : public sky::Component {
  SKY_COMPONENT(BossEnergyBar, "BOSS_ENERGY_BAR")
 public:
  /// The boss unit whose parts are added up.
  sky::ObjRef boss;
  /// The stage clear; the bar hides once it shows.
  sky::ObjRef stageClear;
  /// The visible bar (plate, fill, icon), shown while the boss fights.
  sky::ObjRef bar;
  /// The fill: what is left of the boss, 0 … 1.
  sky::Ref<sky::UIImage> fill;

  void fields(sky::FieldVisitor& v) override;
  /// Marks the bar presentation only and makes room for the parts.
  void prepare() override;
  /// The first time: takes the boss's parts and their energy at the start of the fight.
  void onEnable() override;
  /// Follows the parts: fill and visibility.
  void lateUpdate() override;

  /// What is left of the boss, 0 … 1 (0 before the fight or without parts).
  float left() const;
  /// Number of parts taken at the start of the fight.
  int partCount() const { return static_cast<int>(parts_.size()); }

 private:
  void takeParts();
  struct Part {
    sky::Ref<EnemyEnergy> energy;
    float atStart = 0;  ///< Its energy as the fight began (before any stage scaling).
  };
  std::vector<Part> parts_;
  std::vector<EnemyEnergy*> scratch_;
  float total_ = 0;
  bool taken_ = false;
  bool shownFight_ = false;  ///< The bar was shown for the fight (not just left on by the scene).
};
