// A fortress boss: thirty-one plates, then the core they hid.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"

/// PART_1 … PART_31, then BODY_ENERGY.
class FortressBoss : public sky::Component {
  SKY_COMPONENT(FortressBoss, "BOSS_49")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<FortressBoss>> routines();
  std::array<sky::ObjRef, 31> plates;  ///< PART_1 … PART_31.
  sky::ObjRef core;                    ///< The core, shown when the plates are gone.
  sky::ObjRef guns;                    ///< Guns, switched off at the defeat.
  sky::ObjRef body;                    ///< The body, switched off at the defeat.
  sky::ObjRef explosion;               ///< Explosion of the defeat.
  sky::ObjRef unusedEnd;               ///< Not used.
  sky::ObjRef coinReward;              ///< Coin reward (optional).
  sky::ObjRef stageClear;              ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Waits for PART_1 … PART_31.
  sky::Routine phaseOne();
  /// Waits for BODY_ENERGY.
  sky::Routine phaseTwo();
  /// Defeat: explosion, body and guns off, coin, clear 2 s later.
  sky::Routine defeat();
};
