// The escort's energy: in percent, lowered by 55 by every enemy shot or enemy craft that touches
// it, shown on its own display; at 0 or below the escort explodes and the run is lost. After
// CL_TIME_LIMIT seconds the end-volume counters are reset once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/enemies/ep_end.h"

/// Energy, hit flash, display and time limit of the escorted object.
class CA_ENERGY : public sky::Component {
  SKY_COMPONENT(CA_ENERGY)
 public:
  /// Energy taken by each hit, percent.
  static constexpr float kHitCost = 55.f;

  sky::ObjRef PP;                           ///< The escorted model; its first drawable flashes.
  sky::ObjRef monster_2;                    ///< Removed together with the escort (optional).
  float PP_ENEGY = 100;                     ///< Energy in percent.
  float DAMAGE = 0;                         ///< Declared, not used.
  sky::ObjRef PARANT_MC;                    ///< Declared, not used.
  sky::ObjRef bob;                          ///< Explosion, activated at the destruction.
  sky::Ref<sky::UIText> ProgressIndicator;  ///< The energy as "N%".
  sky::Ref<sky::UIImage> LoadingBar;        ///< Filled to PP_ENEGY ÷ 100.
  sky::ObjRef CANV;                         ///< The display, shown at the first update.
  float CL_TIME_LIMIT = 0;    ///< Seconds after which the end-volume counters are reset once.
  float CL_TIME = 0;          ///< Seconds of game time since the start.
  bool CL_TIME_ON = false;    ///< True once the reset has been done.
  sky::Ref<EP_END> EP_END_0;  ///< End volume "EP_END" (field "EP_END").
  sky::Ref<EP_END> EP_END_1;  ///< End volume "EP_END_1".

  void fields(sky::FieldVisitor& v) override;
  /// First display update.
  void start() override;
  /// Counts CL_TIME and resets the end-volume counters once at CL_TIME_LIMIT.
  void update() override;
  /// Enemy shots and enemy craft cost 55 each; at 0 or below the escort is destroyed and the
  /// craft's death sequence starts (the run is lost).
  void onContactEnter(sky::GameObject& other) override;

  /// Hit flash of the model (0.1 s).
  sky::Routine Paten1();
  /// Display update, 0.05 s after it starts.
  sky::Routine Paten2();
  /// Sets the counters of both end volumes to 0.
  void EP_END_RESET();

 private:
  /// Explosion, removal of the escort and the craft's death sequence (once).
  void destroyEscort();
  bool destroyed_ = false;
};
