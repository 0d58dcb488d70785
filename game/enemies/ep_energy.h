// EP_ENERGY: the hit-point owner of every ordinary enemy and of the boss parts built as enemies.
// It scales energy and body damage to the stage level, flashes the enemy on each player-shot
// contact and runs the death sequence (explosion, coin, chance drops, body deactivated for reuse).
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/display/display.h"
#include "game/presentation/lookat3.h"

/// Contact order given to the enemy's own volumes. Player shots keep the default 0, so within a
/// shot-enemy pair the shot's damage handler always runs before the enemy's death check.
inline constexpr int32_t kEnemyContactOrder = 100;

/// Seconds an enemy must have lived before a hit can kill it.
inline constexpr float kEnemyKillGrace = 1.2f;

/// Enemy energy, hit flash and death sequence.
class EP_ENERGY : public sky::Component {
  SKY_COMPONENT(EP_ENERGY)
 public:
  sky::ObjRef monster;     ///< The enemy's body; deactivated at death and at the end volume.
  sky::ObjRef monster_1;   ///< Optional further body part.
  sky::ObjRef monster_2;   ///< Optional further body part.
  int32_t ITEM_Range = 5;  ///< Upper bound of the ZZ_EP / ZZ_MOB drop draw (1 … ITEM_Range − 1).
  float EP_ENEGY = 0;      ///< Current energy; scaled before the first frame.
  float ORIGINAL_EP_ENEGY = 0;  ///< Full energy after scaling; restored at every death.
  float DAMAGE = 0;             ///< Damage the body deals to the craft on contact; scaled at start.
  sky::ObjRef bob;              ///< Explosion effect, detached into the world at death.
  sky::ObjRef Coin;             ///< The enemy's coin, detached into the world at death.
  sky::TemplateRef ZZ_EP;       ///< Optional chance drop (at most 11 per stage).
  sky::TemplateRef LV_UP_ITEM;  ///< Optional chance drop, 1 in 9.
  sky::TemplateRef ZZ_MOB;      ///< Optional chance drop.
  float LIFE_TIME = 0;          ///< Game seconds the component has run; never reset.
  bool VIBRATION_ON = false;    ///< True while VIBRATION holds the body displaced.
  bool DESTROY_NO = false;      ///< The end volume leaves the body active.
  bool Damage_ING = false;      ///< True from a flash until its restore.
  sky::Ref<sky::MeshRenderer> EP_BODY_EMI;    ///< First drawable under monster.
  sky::Ref<sky::MeshRenderer> EP_BODY_EMI_1;  ///< First drawable under monster_1.
  sky::Ref<sky::MeshRenderer> EP_BODY_EMI_2;  ///< First drawable under monster_2.
  sky::Ref<sky::SpriteRenderer> MOB1;         ///< Sprite driven to white during a flash.
  sky::Ref<LOOKAT3> OR_LOOKAT3;               ///< Homing mover halted during a flash.
  float R = 155;                              ///< Flash emission colour, 0–255 units.
  float G = 66;
  float B = 0;
  /// Scene-set on boss parts: the death sequence destroys the part (its body and this object)
  /// instead of deactivating the body, so the boss sees the part gone.
  bool DESTROY_DEAD = false;

  void fields(sky::FieldVisitor& v) override;
  /// Scales energy and damage to the stage level and finds the drawables.
  void start() override;
  /// Counts LIFE_TIME.
  void update() override;
  /// End volume, flash and the contact kill by "PP_MISSLE" shots.
  void onContactEnter(sky::GameObject& other) override;

  /// The hit flash; schedules its own Hit_Return 0.3 s later.
  void Hit_White();
  /// Ends a flash: mover speed and sprite colour restored.
  void Hit_Return();
  /// Death check that counts the kill in MONSTER_NUM (used by the guided missile).
  void DEAD();
  /// Shakes the body once (not started by the game itself).
  sky::Routine VIBRATION();

  /// True when a hit now would kill: energy at or below 0 and past the 1.2 s grace.
  bool canDie() const { return EP_ENEGY <= 0 && LIFE_TIME >= kEnemyKillGrace; }

 private:
  void deathSequence(bool countKill);
  void spawnDrop(sky::TemplateRef& drop, sky::Vec3 at, bool templateRotation);
};
