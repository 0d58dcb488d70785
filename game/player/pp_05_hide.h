// PP_05_HIDE: weapon parts switched on and off in a loop.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

/// Timed routine `Paten1`: `WP1` … `WP3` on for `DESTROY_COUNT` s, off for `DESTROY_COUNT2` s,
/// repeated.
class PP_05_HIDE : public sky::Component {
  SKY_COMPONENT(PP_05_HIDE)
 public:
  /// Seconds on.
  float DESTROY_COUNT = 0;
  /// Seconds off.
  float DESTROY_COUNT2 = 0;
  /// The switched parts.
  std::array<sky::ObjRef, 3> parts{};

  void fields(sky::FieldVisitor& v) override;
  /// Starts `Paten1`.
  void start() override;
  /// One on/off cycle; starts the next one.
  sky::Routine Paten1();

 private:
  void setParts(bool on);
};
