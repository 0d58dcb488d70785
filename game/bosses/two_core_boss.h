// A two-core boss whose defeat sends the clearing sweep over the screen before the clear.
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"

/// BODY_ENERGY, then BODY_ENERGY2; each loss darkens the body; the defeat enables FINAL_END.
class TwoCoreBoss : public sky::Component {
  SKY_COMPONENT(TwoCoreBoss, "BOSS_042")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<TwoCoreBoss>> routines();
  sky::ObjRef core;                        ///< First core.
  sky::ObjRef secondCore;                  ///< Second core.
  sky::Ref<sky::Animator> animator;        ///< Receives "BOSS_042_END" and "BOSS_042_END2".
  sky::Ref<sky::MeshRenderer> flashMesh1;  ///< Body drawable whose glow goes out.
  sky::ObjRef clearingSweep;               ///< The clearing sweep, enabled at the defeat.
  sky::ObjRef stageClear;                  ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Watches BODY_ENERGY every 0.5 s.
  sky::Routine phaseZero();
  /// Watches BODY_ENERGY2 every 0.5 s.
  sky::Routine phaseOne();
  /// Defeat: the sweep after 2 s, the clear 3 s after that.
  sky::Routine phaseTwo();

 private:
  void darken();
};
