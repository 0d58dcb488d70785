// EP_LV_MANAGER: the persistent stage context. It carries what one stage run shares between
// behaviours (stage number and level, coin factor, coin score, bounds, kill counters) and the
// scene-set per-stage tables of the stage map.
//
// Reach the live instance with `EP_LV_MANAGER::instance(world)` (nullptr when none exists). Read
// the per-stage tables through the checked accessors (a stage outside a table reads 0 or empty).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/stage_table.h"
#include "game/run/main_ctrl.h"

/// Persistent stage context; EP_LEVEL derives it from the loaded scene's name.
class EP_LV_MANAGER : public sky::Component {
  SKY_COMPONENT(EP_LV_MANAGER)
 public:
  /// The registered instance, or nullptr.
  static EP_LV_MANAGER* instance(sky::World& world) { return world.instance<EP_LV_MANAGER>(); }

  /// Unused displays.
  sky::Ref<sky::TextMesh> COIN_SCORE_TXT;
  sky::Ref<sky::TextMesh> TIME_SCORE_TXT;
  sky::Ref<sky::TextMesh> EP_SCORE_TXT;
  sky::Ref<sky::TextMesh> ZZEP_SCORE_TXT;
  /// Placement slot shared by the wave spawner (writer) and the random placer (reader).
  int32_t EP_CREAT_ROTATE_NUM = 0;
  /// Stage bounds: depth minY .. maxY, sideways minX .. maxX (copied from the stage director).
  float minY = 0;
  float maxY = 0;
  float minX = 0;
  float maxX = 0;
  /// Shot damage of the main gun, of a wingman-type main gun and of the wingman gun.
  float M_DAMAGE = 0;
  float M1_DAMAGE = 0;
  float M2_DAMAGE = 0;
  /// Unused.
  float TIME_SCORE = 0;
  /// Randomly placed enemies created in this stage.
  float EP_SCORE = 0;
  /// Special drops spawned in this stage.
  float ZZEP_SCORE = 0;
  /// Unused.
  float M1_GAMAGE = 5;
  /// Kills that count in this stage.
  float MONSTER_NUM = 0;
  /// Unused reference to the rig.
  sky::Ref<MAIN_CTRL> PARANT_MCTRL;
  /// Coin factor: stage number, + 30 in hard mode.
  float EP_COIN_PLUS = 0;
  /// Stage level (stage number, + 40 in hard mode): enemy energy scale.
  float EP_ENERMY_PLUS = 0;
  /// Stage level: enemy damage scale.
  float EP_MISSLE_PLUS = 0;
  /// Stage level: enemy shot speed scale.
  float EP_MISSLE_SPEED_PLUS = 0;
  /// Per stage: main craft featured by star 4 (0 when a wingman is featured). Scene-set.
  std::vector<int32_t> CLEAR_PP_NUMBER = std::vector<int32_t>(kStageTableLength, 0);
  /// Per stage: featured wingman craft. Scene-set.
  std::vector<int32_t> MINI_CLEAR_PP_NUMBER = std::vector<int32_t>(kStageTableLength, 0);
  /// Per stage: star total that opens the stage in normal mode. Scene-set.
  std::vector<int32_t> THIS_TOTAL_STAR = std::vector<int32_t>(kStageTableLength, 0);
  /// Per stage: star total that opens the stage in hard mode. Scene-set.
  std::vector<int32_t> H_THIS_TOTAL_STAR = std::vector<int32_t>(kStageTableLength, 0);
  /// Per stage: our own factors on the stage's enemy shots, on top of the stage level's scaling:
  /// shot speed and rate of fire, normal and hard mode (0 or missing: 1). Scene-set.
  std::vector<float> shotSpeedFactors = std::vector<float>(kStageTableLength, 1.f);
  std::vector<float> fireRateFactors = std::vector<float>(kStageTableLength, 1.f);
  std::vector<float> hardShotSpeedFactors = std::vector<float>(kStageTableLength, 1.f);
  std::vector<float> hardFireRateFactors = std::vector<float>(kStageTableLength, 1.f);
  /// The current stage's factors (set by EP_LEVEL from the tables above for its mode).
  float shotSpeedFactor = 1;
  float fireIntervalFactor = 1;
  /// Coin score of the current run.
  float COIN_SCORE = 0;
  /// Per stage: talk text of the stage map in languages 0 .. 4. Scene-set.
  std::vector<std::string> K_text;
  std::vector<std::string> E_text;
  std::vector<std::string> J_text;
  std::vector<std::string> C_text;
  std::vector<std::string> T_text;
  /// Text-table key of the talk texts, "{0}" standing for the stage number ("brief.{0}"); when
  /// set, the five talk-text tables are filled from the table at creation.
  std::string TALK_TEXT_KEY;
  /// Stage number of the loaded scene; 5 in "LOGO" and "LOBBY".
  int32_t FINAL_ST_NUM = 0;
  /// Stage level: FINAL_ST_NUM, + 40 in hard mode.
  float FINAL_ST_NUM_float = 0;
  /// Loaded scene name without "A_STAGE_".
  std::string NOW_Stage_Scene;
  /// True until the first stage's rig starts.
  bool FIRST_PLAY = true;

  void fields(sky::FieldVisitor& v) override;
  /// Registers itself (destroying an older instance's object), pads the tables, survives scenes.
  void awake() override;
  /// Derives stage number, stage level and coin factor from the active scene's name.
  void EP_LEVEL();
  /// Does nothing; each coin calls it on collection.
  void COIN_NUMBER_MOVE() {}

  /// Checked per-stage reads: 0 or empty outside the tables.
  int32_t clearPpNumber(int stage) const { return stageEntry(CLEAR_PP_NUMBER, stage); }
  int32_t miniClearPpNumber(int stage) const { return stageEntry(MINI_CLEAR_PP_NUMBER, stage); }
  int32_t thisTotalStar(int stage) const { return stageEntry(THIS_TOTAL_STAR, stage); }
  int32_t hThisTotalStar(int stage) const { return stageEntry(H_THIS_TOTAL_STAR, stage); }
  /// Talk text of `stage` in `language` 0 .. 4 (K, E, J, C, T); empty outside the tables.
  const std::string& talkText(int language, int stage) const;
};

/// The current stage's enemy shot factors applied to a gun's shot speed and time between shots
/// (unchanged without a stage context). Every enemy and boss gun calls it once as it starts.
void applyStageShotFactors(sky::World& world, float& speed, float& interval);
