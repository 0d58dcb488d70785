// A fortress boss: thirty-one plates, then the core they hid.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"

/// PART_1 … PART_31, then BODY_ENERGY.
class BOSS_49 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_49)
 public:
  std::array<sky::ObjRef, 31> PART;  ///< PART_1 … PART_31.
  sky::ObjRef BODY_ENERGY;           ///< The core, shown when the plates are gone.
  sky::ObjRef WP1;                   ///< Guns, switched off at the defeat.
  sky::ObjRef BODY;                  ///< The body, switched off at the defeat.
  sky::ObjRef BOM;                   ///< Explosion of the defeat.
  sky::ObjRef BOSS_049_END;          ///< Not used.
  sky::ObjRef BOSS_COIN;             ///< Coin reward (optional).
  sky::ObjRef MISSION_CL;            ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  bool startNamed(std::string_view name) override;

  /// Waits for PART_1 … PART_31.
  sky::Routine Paten1();
  /// Waits for BODY_ENERGY.
  sky::Routine Paten2();
  /// Defeat: explosion, body and guns off, coin, clear 2 s later.
  sky::Routine DEAD();
};
