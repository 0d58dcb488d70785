// PP_05_HIDE: weapon parts switched on and off in a loop.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

/// Timed routine `Paten1`: `WP1` … `WP3` on for `DESTROY_COUNT` s, off for `DESTROY_COUNT2` s,
/// repeated.
class WeaponPartsBlink : public sky::Component {
  SKY_COMPONENT(WeaponPartsBlink, "PP_05_HIDE")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<WeaponPartsBlink>> routines();
  /// Seconds on.
  float onTime = 0;
  /// Seconds off.
  float offTime = 0;
  /// The switched parts.
  std::array<sky::ObjRef, 3> parts{};

  void fields(sky::FieldVisitor& v) override;
  /// Starts `Paten1`.
  void start() override;
  /// One on/off cycle; starts the next one.
  sky::Routine phaseOne();

 private:
  void setParts(bool on);
};
