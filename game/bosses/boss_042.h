// A two-core boss whose defeat sends the clearing sweep over the screen before the clear.
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"

/// BODY_ENERGY, then BODY_ENERGY2; each loss darkens the body; the defeat enables FINAL_END.
class BOSS_042 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_042)
 public:
  sky::ObjRef BODY_ENERGY;                    ///< First core.
  sky::ObjRef BODY_ENERGY2;                   ///< Second core.
  sky::Ref<sky::Animator> ANI;                ///< Receives "BOSS_042_END" and "BOSS_042_END2".
  sky::Ref<sky::MeshRenderer> EP_BODY_EMI_1;  ///< Body drawable whose glow goes out.
  sky::ObjRef FINAL_END;                      ///< The clearing sweep, enabled at the defeat.
  sky::ObjRef MISSION_CL;                     ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  bool startNamed(std::string_view name) override;

  /// Watches BODY_ENERGY every 0.5 s.
  sky::Routine Paten0();
  /// Watches BODY_ENERGY2 every 0.5 s.
  sky::Routine Paten1();
  /// Defeat: the sweep after 2 s, the clear 3 s after that.
  sky::Routine Paten2();

 private:
  void darken();
};
