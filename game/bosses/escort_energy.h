// The escort's energy: in percent, lowered by 55 by every enemy shot or enemy craft that touches
// it, shown on its own display; at 0 or below the escort explodes and the run is lost. After
// CL_TIME_LIMIT seconds the end-volume counters are reset once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/enemies/end_volume.h"

/// Energy, hit flash, display and time limit of the escorted object.
class EscortEnergy : public sky::Component {
  SKY_COMPONENT(EscortEnergy, "CA_ENERGY")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<EscortEnergy>> routines();
  /// Energy taken by each hit, percent.
  static constexpr float kHitCost = 55.f;

  sky::ObjRef escortModel;        ///< The escorted model; its first drawable flashes.
  sky::ObjRef bodyPart2;          ///< Removed together with the escort (optional).
  float energy = 100;             ///< Energy in percent.
  float damage = 0;               ///< Declared, not used.
  sky::ObjRef unusedRigObject;    ///< Declared, not used.
  sky::ObjRef bob;                ///< Explosion, activated at the destruction.
  sky::Ref<sky::UIText> barText;  ///< The energy as "N%".
  sky::Ref<sky::UIImage> bar;     ///< Filled to PP_ENEGY ÷ 100.
  sky::ObjRef energyPanel;        ///< The display, shown at the first update.
  float resetAfter = 0;           ///< Seconds after which the end-volume counters are reset once.
  float elapsed = 0;              ///< Seconds of game time since the start.
  bool countersReset = false;     ///< True once the reset has been done.
  sky::Ref<EndVolume> endVolume;  ///< End volume "EP_END" (field "EP_END").
  sky::Ref<EndVolume> secondEndVolume;  ///< End volume "EP_END_1".

  void fields(sky::FieldVisitor& v) override;
  /// First display update.
  void start() override;
  /// Counts CL_TIME and resets the end-volume counters once at CL_TIME_LIMIT.
  void update() override;
  /// Enemy shots and enemy craft cost 55 each; at 0 or below the escort is destroyed and the
  /// craft's death sequence starts (the run is lost).
  void onContactEnter(sky::GameObject& other) override;

  /// Hit flash of the model (0.1 s).
  sky::Routine phaseOne();
  /// Display update, 0.05 s after it starts.
  sky::Routine phaseTwo();
  /// Sets the counters of both end volumes to 0.
  void resetEndCounters();

 private:
  /// Explosion, removal of the escort and the craft's death sequence (once).
  void destroyEscort();
  bool destroyed_ = false;
};
