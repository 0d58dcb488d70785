// EP_ENERGY: the hit-point owner of every ordinary enemy and of the boss parts built as enemies.
// It scales energy and body damage to the stage level, flashes the enemy on each player-shot
// contact and runs the death sequence (explosion, coin, chance drops, body deactivated for reuse).
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/display/display.h"
#include "game/enemies/homing_mover.h"

/// Contact order given to the enemy's own volumes. Player shots keep the default 0, so within a
/// shot-enemy pair the shot's damage handler always runs before the enemy's death check.
inline constexpr int32_t kEnemyContactOrder = 100;

/// Seconds an enemy must have lived before a hit can kill it.
inline constexpr float kEnemyKillGrace = 1.2f;

/// Enemy energy, hit flash and death sequence.
class EnemyEnergy : public sky::Component {
  SKY_COMPONENT(EnemyEnergy, "EP_ENERGY")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<EnemyEnergy>> routines();
  sky::ObjRef monster;    ///< The enemy's body; deactivated at death and at the end volume.
  sky::ObjRef bodyPart1;  ///< Optional further body part.
  sky::ObjRef bodyPart2;  ///< Optional further body part.
  int32_t dropRange = 5;  ///< Upper bound of the ZZ_EP / ZZ_MOB drop draw (1 … ITEM_Range − 1).
  float energy = 0;       ///< Current energy; scaled before the first frame.
  float fullEnergy = 0;   ///< Full energy after scaling; restored at every death.
  float damage = 0;       ///< Damage the body deals to the craft on contact; scaled at start.
  sky::ObjRef bob;        ///< Explosion effect, detached into the world at death.
  sky::ObjRef coin;       ///< The enemy's coin, detached into the world at death.
  sky::TemplateRef chanceDrop;                ///< Optional chance drop (at most 11 per stage).
  sky::TemplateRef levelUpDrop;               ///< Optional chance drop, 1 in 9.
  sky::TemplateRef mobDrop;                   ///< Optional chance drop.
  float lifeTime = 0;                         ///< Game seconds the component has run; never reset.
  bool shaking = false;                       ///< True while VIBRATION holds the body displaced.
  bool keepOnContact = false;                 ///< The end volume leaves the body active.
  bool flashing = false;                      ///< True from a flash until its restore.
  sky::Ref<sky::MeshRenderer> flashMesh;      ///< First drawable under monster.
  sky::Ref<sky::MeshRenderer> flashMesh1;     ///< First drawable under monster_1.
  sky::Ref<sky::MeshRenderer> flashMesh2;     ///< First drawable under monster_2.
  sky::Ref<sky::SpriteRenderer> flashSprite;  ///< Sprite driven to white during a flash.
  sky::Ref<HomingMover> homingMover;          ///< Homing mover halted during a flash.
  float flashRed = 155;                       ///< Flash emission colour, 0–255 units.
  float flashGreen = 66;
  float flashBlue = 0;
  /// Scene-set on boss parts: the death sequence destroys the part (its body and this object)
  /// instead of deactivating the body, so the boss sees the part gone.
  bool destroyOnDeath = false;

  void fields(sky::FieldVisitor& v) override;
  /// Scales energy and damage to the stage level and finds the drawables.
  void start() override;
  /// Counts LIFE_TIME.
  void update() override;
  /// End volume, flash and the contact kill by "PP_MISSLE" shots.
  void onContactEnter(sky::GameObject& other) override;

  /// The hit flash; schedules its own Hit_Return 0.3 s later.
  void flashWhite();
  /// Ends a flash: mover speed and sprite colour restored.
  void endFlash();
  /// Death check that counts the kill in MONSTER_NUM (used by the guided missile).
  void countedDeathCheck();
  /// Shakes the body once (not started by the game itself).
  sky::Routine shake();

  /// True when a hit now would kill: energy at or below 0 and past the 1.2 s grace.
  bool canDie() const { return energy <= 0 && lifeTime >= kEnemyKillGrace; }

 private:
  void deathSequence(bool countKill);
  void spawnDrop(sky::TemplateRef& drop, sky::Vec3 at, bool templateRotation);
};
