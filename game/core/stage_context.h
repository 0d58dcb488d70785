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
#include "game/core/scrolling_rig.h"
#include "game/core/stage_table.h"

/// Persistent stage context; EP_LEVEL derives it from the loaded scene's name.
class StageContext : public sky::Component {
  SKY_COMPONENT(StageContext, "EP_LV_MANAGER")
 public:
  /// The registered instance, or nullptr.
  static StageContext* instance(sky::World& world) { return world.instance<StageContext>(); }

  /// Unused displays.
  sky::Ref<sky::TextMesh> coinScoreText;
  sky::Ref<sky::TextMesh> timeText;
  sky::Ref<sky::TextMesh> placedEnemiesText;
  sky::Ref<sky::TextMesh> specialDropsText;
  /// Placement slot shared by the wave spawner (writer) and the random placer (reader).
  int32_t directionCode = 0;
  /// Stage bounds: depth minY .. maxY, sideways minX .. maxX (copied from the stage director).
  float minY = 0;
  float maxY = 0;
  float minX = 0;
  float maxX = 0;
  /// Shot damage of the main gun, of a wingman-type main gun and of the wingman gun.
  float mainGunDamage = 0;
  float wingmanTypeGunDamage = 0;
  float wingmanGunDamage = 0;
  /// Unused.
  float elapsedTime = 0;
  /// Randomly placed enemies created in this stage.
  float placedEnemies = 0;
  /// Special drops spawned in this stage.
  float specialDrops = 0;
  /// Unused.
  float unusedDamage = 5;
  /// Kills that count in this stage.
  float kills = 0;
  /// Unused reference to the rig.
  sky::Ref<ScrollingRig> unusedRig;
  /// Coin factor: stage number, + 30 in hard mode.
  float coinFactor = 0;
  /// Stage level (stage number, + 40 in hard mode): enemy energy scale.
  float enemyEnergyScale = 0;
  /// Stage level: enemy damage scale.
  float enemyDamageScale = 0;
  /// Stage level: enemy shot speed scale.
  float shotSpeedScale = 0;
  /// Per stage: main craft featured by star 4 (0 when a wingman is featured). Scene-set.
  std::vector<int32_t> featuredCraft = std::vector<int32_t>(kStageTableLength, 0);
  /// Per stage: featured wingman craft. Scene-set.
  std::vector<int32_t> featuredWingman = std::vector<int32_t>(kStageTableLength, 0);
  /// Per stage: star total that opens the stage in normal mode. Scene-set.
  std::vector<int32_t> starsToOpen = std::vector<int32_t>(kStageTableLength, 0);
  /// Per stage: star total that opens the stage in hard mode. Scene-set.
  std::vector<int32_t> hardStarsToOpen = std::vector<int32_t>(kStageTableLength, 0);
  /// Per stage: our own factors on the stage's enemy shots, on top of the stage level's scaling:
  /// shot speed and rate of fire, normal and hard mode (0 or missing: 1). Scene-set.
  std::vector<float> shotSpeedFactors = std::vector<float>(kStageTableLength, 1.f);
  std::vector<float> fireRateFactors = std::vector<float>(kStageTableLength, 1.f);
  std::vector<float> hardShotSpeedFactors = std::vector<float>(kStageTableLength, 1.f);
  std::vector<float> hardFireRateFactors = std::vector<float>(kStageTableLength, 1.f);
  /// Per stage: our own factor on the energy of the stage's enemies (not a boss unit's parts),
  /// on top of the stage level's scaling, normal and hard mode (0 or missing: 1). Scene-set.
  std::vector<float> toughnessFactors = std::vector<float>(kStageTableLength, 1.f);
  std::vector<float> hardToughnessFactors = std::vector<float>(kStageTableLength, 1.f);
  /// Per stage: our own factor on the energy the craft loses to an enemy shot or body, on top of
  /// the stage level's scaling, normal and hard mode (0 or missing: 1). Scene-set.
  std::vector<float> hitFactors = std::vector<float>(kStageTableLength, 1.f);
  std::vector<float> hardHitFactors = std::vector<float>(kStageTableLength, 1.f);
  /// The current stage's factors (set by EP_LEVEL from the tables above for its mode).
  float shotSpeedFactor = 1;
  float fireIntervalFactor = 1;
  float toughnessFactor = 1;
  float hitFactor = 1;
  /// Coin score of the current run.
  float coinScore = 0;
  /// Per stage: talk text of the stage map in languages 0 .. 4. Scene-set.
  std::vector<std::string> koreanText;
  std::vector<std::string> englishText;
  std::vector<std::string> japaneseText;
  std::vector<std::string> simplifiedChineseText;
  std::vector<std::string> traditionalChineseText;
  /// Text-table key of the talk texts, "{0}" standing for the stage number ("brief.{0}"); when
  /// set, the five talk-text tables are filled from the table at creation.
  std::string talkTextKey;
  /// Stage number of the loaded scene; 5 in "LOGO" and "LOBBY".
  int32_t stageNumber = 0;
  /// Stage level: FINAL_ST_NUM, + 40 in hard mode.
  float stageLevel = 0;
  /// Loaded scene name without "A_STAGE_".
  std::string stageScene;
  /// True until the first stage's rig starts.
  bool firstPlay = true;

  void fields(sky::FieldVisitor& v) override;
  /// Registers itself (destroying an older instance's object), pads the tables, survives scenes.
  void awake() override;
  /// Derives stage number, stage level and coin factor from the active scene's name.
  void deriveFromScene();
  /// Does nothing; each coin calls it on collection.
  void onCoinCollected() {}

  /// Checked per-stage reads: 0 or empty outside the tables.
  int32_t clearPpNumber(int stage) const { return stageEntry(featuredCraft, stage); }
  int32_t miniClearPpNumber(int stage) const { return stageEntry(featuredWingman, stage); }
  int32_t thisTotalStar(int stage) const { return stageEntry(starsToOpen, stage); }
  int32_t hThisTotalStar(int stage) const { return stageEntry(hardStarsToOpen, stage); }
  /// Talk text of `stage` in `language` 0 .. 4 (K, E, J, C, T); empty outside the tables.
  const std::string& talkText(int language, int stage) const;
};

/// The current stage's enemy shot factors applied to a gun's shot speed and time between shots
/// (unchanged without a stage context). Every enemy and boss gun calls it once as it starts.
void applyStageShotFactors(sky::World& world, float& speed, float& interval);
