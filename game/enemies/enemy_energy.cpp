#include "game/enemies/enemy_energy.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/shared_audio.h"
#include "game/core/stage_context.h"

namespace {
constexpr float kFlashTime = 0.3f;
constexpr float kBaseFactor = 1.3f;
constexpr int32_t kDropHit = 3;  // the drawn number that releases a drop
constexpr float kZzEpLimit = 11;

/// True for a part of a boss unit: the unit or the group it waits in carries its anchor (named,
/// since the enemies do not build on the bosses).
bool partOfBossUnit(const sky::GameObject& o) {
  for (const sky::GameObject* p = o.parent(); p; p = p->parent())
    if (p->getByTypeName("BOSS_ANCHOR")) return true;
  return false;
}

sky::MeshRenderer* firstDrawable(sky::GameObject* o) {
  return o ? o->getInChildren<sky::MeshRenderer>(true) : nullptr;
}
}  // namespace

void EnemyEnergy::fields(sky::FieldVisitor& v) {
  v.field("monster", monster);
  v.field("monster_1", bodyPart1);
  v.field("monster_2", bodyPart2);
  v.field("ITEM_Range", dropRange);
  v.field("EP_ENEGY", energy);
  v.field("ORIGINAL_EP_ENEGY", fullEnergy);
  v.field("DAMAGE", damage);
  v.field("bob", bob);
  v.field("Coin", coin);
  v.field("ZZ_EP", chanceDrop);
  v.field("LV_UP_ITEM", levelUpDrop);
  v.field("ZZ_MOB", mobDrop);
  v.field("LIFE_TIME", lifeTime);
  v.field("VIBRATION_ON", shaking);
  v.field("DESTROY_NO", keepOnContact);
  v.field("Damage_ING", flashing);
  v.field("EP_BODY_EMI", flashMesh);
  v.field("EP_BODY_EMI_1", flashMesh1);
  v.field("EP_BODY_EMI_2", flashMesh2);
  v.field("MOB1", flashSprite);
  v.field("OR_LOOKAT3", homingMover);
  v.field("R", flashRed);
  v.field("G", flashGreen);
  v.field("B", flashBlue);
  v.field("DESTROY_DEAD", destroyOnDeath);
}

void EnemyEnergy::start() {
  // The enemy's volumes hear of a shot hit after the shot, which lowers EP_ENEGY first; the death
  // check below then sees the energy that hit left.
  for (sky::Component* c : object().components())
    if (auto* col = dynamic_cast<sky::Collider*>(c))
      if (col->contactOrder < kEnemyContactOrder) col->contactOrder = kEnemyContactOrder;

  float l1 = 0, l2 = 0, tough = 1;
  if (StageContext* lv = StageContext::instance(world())) {
    l1 = lv->enemyEnergyScale;
    l2 = lv->enemyDamageScale;
    // Our own per-stage toughness; a boss's parts keep the energies they are given.
    if (!partOfBossUnit(object())) tough = lv->toughnessFactor;
  }
  const float e = energy * kBaseFactor;
  const float d = damage * kBaseFactor;
  energy = (e + (e / 9.f) * l1) * tough;
  damage = d + (d / 10.f) * l2;
  flashMesh = firstDrawable(monster.get());
  if (bodyPart1) flashMesh1 = firstDrawable(bodyPart1.get());
  if (bodyPart2) flashMesh2 = firstDrawable(bodyPart2.get());
  fullEnergy = energy;
}

void EnemyEnergy::update() {
  lifeTime += deltaTime();
}

void EnemyEnergy::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("EP_END") && !keepOnContact) {
    if (sky::GameObject* body = monster.get()) body->setActive(false);
  }
  const bool killer = other.compareTag("PP_MISSLE");
  if (killer || other.compareTag("PP_MISSLE1") || other.compareTag("PP_MISSLE2")) flashWhite();
  if (killer && canDie()) deathSequence(false);
}

void EnemyEnergy::flashWhite() {
  // A missing piece (mover, drawable, sprite) is skipped; the rest of the flash still runs.
  flashing = true;
  playSound(world(), PlaySound::EnemyHit);
  if (HomingMover* mover = homingMover.get()) mover->homingSpeed = 0;
  if (sky::MeshRenderer* body = flashMesh.get())
    body->emission = {flashRed / 255.f, flashGreen / 255.f, flashBlue / 255.f, 1};
  if (sky::SpriteRenderer* sprite = flashSprite.get()) sprite->color = {5, 5, 5, 1};
  invoke("Hit_Return", kFlashTime, [this] { endFlash(); });
}

void EnemyEnergy::endFlash() {
  if (HomingMover* mover = homingMover.get()) mover->homingSpeed = mover->flightSpeedAsSet;
  if (sky::SpriteRenderer* sprite = flashSprite.get()) sprite->color = {1, 1, 1, 1};
  flashing = false;
}

void EnemyEnergy::countedDeathCheck() {
  if (canDie()) deathSequence(true);
}

void EnemyEnergy::deathSequence(bool countKill) {
  StageContext* lv = StageContext::instance(world());
  if (countKill && lv) lv->kills += 1;
  const sky::Vec3 at = object().position();

  if (sky::GameObject* fx = bob.get()) {
    fx->setPosition(at);
    fx->setActive(true);
    fx->detach();
  }
  if (sky::GameObject* coinObject = coin.get()) {
    coinObject->setPosition(at);
    coinObject->setActive(true);
    coinObject->detach();
    coinObject->setEulerAngles({0, 0, 0});
  }

  sky::Random& rng = world().random();
  // NOTE: with ITEM_Range 1 or less the range 1 … ITEM_Range − 1 is empty: no draw, no drop.
  if (chanceDrop && dropRange > 1 && rng.range(1, dropRange) == kDropHit && lv &&
      lv->specialDrops < kZzEpLimit) {
    lv->specialDrops += 1;
    spawnDrop(chanceDrop, at, true);
  }
  if (levelUpDrop && rng.range(1, 10) == kDropHit) spawnDrop(levelUpDrop, at, false);
  if (mobDrop && dropRange > 1 && rng.range(1, dropRange) == kDropHit)
    spawnDrop(mobDrop, at, false);

  if (destroyOnDeath) {
    // NOTE: both go, whichever of the two holds the other; a nested destroy is handled once.
    if (sky::GameObject* body = monster.get()) world().destroy(body);
    world().destroy(&object());
  } else if (sky::GameObject* body = monster.get()) {
    body->setActive(false);
  }
  energy = fullEnergy;
}

void EnemyEnergy::spawnDrop(sky::TemplateRef& drop, sky::Vec3 at, bool templateRotation) {
  sky::Template* t = drop.get();
  const sky::Quat rot = templateRotation ? t->root()->localRotation() : object().rotation();
  world().spawn(*t, at, rot);
}

sky::Routine EnemyEnergy::shake() {
  shaking = true;
  if (sky::GameObject* body = monster.get())
    body->setLocalPosition(body->localPosition() + sky::Vec3(0, 0, 0.1f));
  co_await sky::wait(0.05f);
  if (sky::GameObject* body = monster.get())
    body->setLocalPosition(body->localPosition() - sky::Vec3(0, 0, 0.1f));
  shaking = false;
}

std::span<const sky::NamedRoutine<EnemyEnergy>> EnemyEnergy::routines() {
  static const sky::NamedRoutine<EnemyEnergy> kList[] = {{"VIBRATION", &EnemyEnergy::shake}};
  return kList;
}
