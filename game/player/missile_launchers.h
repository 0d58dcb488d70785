// ZZ_PP_ITEM and ZZ_PP_MINI_ITEM: the guided-missile launchers of the craft and the wingman.
#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "game/core/craft_growth.h"

/// Missile launcher on the craft model: fires guided missile `ZZ_PP` on touching an item tagged
/// "ITEM" and `ZZ_PP_1` on one tagged "ITEM_1"; the missile damage grows with the level of each
/// flagged main craft (PP_01 … PP_11; PP_06 not read).
class MissileLauncher : public sky::Component, public MainCraftFlags {
  SKY_COMPONENT(MissileLauncher, "ZZ_PP_ITEM")
 public:
  /// Guided missile for items tagged "ITEM".
  sky::TemplateRef missile;
  /// Guided missile for items tagged "ITEM_1".
  sky::TemplateRef missileForItem1;
  /// Launch effect, restarted at each launch.
  sky::ObjRef effect;
  /// Not read.
  bool stageScaled = false;
  /// Not read.
  bool unusedWingman = false;
  /// Missile damage, recomputed before the first frame.
  float shotDamage = 2;

  void fields(sky::FieldVisitor& v) override;
  /// Computes the missile damage and writes it into both missile templates.
  void start() override;
  /// Launches on contact with a missile item.
  void onContactEnter(sky::GameObject& other) override;

  /// Missile damage before level growth.
  static constexpr float kBaseDamage = 2.f;
};

/// Missile launcher on the wingman model: fires `ZZ_PP_2` on touching an item tagged "ITEM_2";
/// the damage grows with the level of each flagged wingman (MINI_PP_01 … MINI_PP_11; MINI_PP_06
/// not read).
class WingmanMissileLauncher : public sky::Component, public WingmanFlags {
  SKY_COMPONENT(WingmanMissileLauncher, "ZZ_PP_MINI_ITEM")
 public:
  /// Guided missile for items tagged "ITEM_2".
  sky::TemplateRef missileForItem2;
  /// Launch effect, restarted at each launch.
  sky::ObjRef effect;
  /// Missile damage, recomputed before the first frame.
  float shotDamage = 3;

  void fields(sky::FieldVisitor& v) override;
  /// Computes the missile damage and writes it into the missile template.
  void start() override;
  /// Launches on contact with a missile item.
  void onContactEnter(sky::GameObject& other) override;

  /// Missile damage before level growth.
  static constexpr float kBaseDamage = 3.f;
};
