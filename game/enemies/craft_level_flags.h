// Craft-level flags shared by the stage emitters: each set flag raises a damage value by the
// profile's level of that craft (x += x / 11.5 per level).
#pragma once

#include "engine/core/fields.h"

namespace sky {
class World;
}

/// The flags PP_01 … PP_11, PP_BOOM, MINI_PP_01 … MINI_PP_11 of Z_EP_COOL and ZZ_CREAT.
struct CraftLevelFlags {
  bool PP_01 = false, PP_02 = false, PP_03 = false, PP_04 = false, PP_05 = false, PP_06 = false;
  bool PP_07 = false, PP_08 = false, PP_09 = false, PP_10 = false, PP_11 = false;
  bool PP_BOOM = false;
  bool MINI_PP_01 = false, MINI_PP_02 = false, MINI_PP_03 = false, MINI_PP_04 = false;
  bool MINI_PP_05 = false, MINI_PP_06 = false, MINI_PP_07 = false, MINI_PP_08 = false;
  bool MINI_PP_09 = false, MINI_PP_10 = false, MINI_PP_11 = false;

  /// Lists the flags in declaration order.
  void listFlags(sky::FieldVisitor& v);
  /// `damage` raised by the main-craft levels, then PP_BOOM's stage level, then the wingman
  /// levels. Craft 6 has no stored level, so PP_06 and MINI_PP_06 change nothing.
  float raise(sky::World& world, float damage) const;
};
