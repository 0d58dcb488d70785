// The long chain boss: 19 segments winding along their path, beaten when its 18 parts are gone;
// the chain then blows up from its tail, two segments at a time.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"
#include "game/bosses/chain_segment.h"

/// Watches EP_BG_1 … EP_BG_18; its defeat stops and drops the segments of EP_BG_STOP.
class LongChainBoss : public sky::Component {
  SKY_COMPONENT(LongChainBoss, "BOSS_03_01")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<LongChainBoss>> routines();
  std::array<sky::ObjRef, 18> parts;             ///< EP_BG_1 … EP_BG_18: the boss parts.
  std::vector<sky::Ref<ChainSegment>> segments;  ///< The segments, head first (19 expected).
  std::array<sky::ObjRef, 9> explosions;         ///< BOM_1 … BOM_9: explosions, fired 9 first.
  sky::ObjRef coinReward;                        ///< Coin reward, detached at the defeat.
  sky::ObjRef stageClear;                        ///< Stage-clear object.
  bool sinking = false;                          ///< Sinks and turns (set from outside).
  sky::Ref<sky::Animator> animator;              ///< Not used.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  /// Sinks and turns while DOWN.
  void update() override;

  /// Waits for the 18 parts.
  sky::Routine phaseOne();
  /// Defeat: the chain blows up from its tail; clear 4.6 s after its start.
  sky::Routine defeat();
};

/// The short chain boss: 17 segments, beaten as soon as its head part EP_BG_0 is gone.
class ShortChainBoss : public sky::Component {
  SKY_COMPONENT(ShortChainBoss, "BOSS_17")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<ShortChainBoss>> routines();
  std::array<sky::ObjRef, 17> parts;             ///< EP_BG_0 … EP_BG_16 (only EP_BG_0 is read).
  std::vector<sky::Ref<ChainSegment>> segments;  ///< The segments, head first (17 expected).
  std::array<sky::ObjRef, 8> explosions;         ///< BOM_1 … BOM_8: explosions, fired 1 first.
  sky::ObjRef coinReward;                        ///< Coin reward, detached at the defeat.
  sky::ObjRef stageClear;                        ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Waits for EP_BG_0.
  sky::Routine phaseOne();
  /// Defeat: the chain blows up from its tail; clear 3.4 s after its start.
  sky::Routine defeat();
};
