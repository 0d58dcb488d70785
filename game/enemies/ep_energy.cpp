/*
 * Keeps an enemy's energy from the stage scaling at the start to the death that releases its coin
 * and chance drops. Contacts with player shots start a flash that ends itself, and a PP_MISSLE
 * contact also checks for death. DEAD runs the same check on request and counts the kill. Nothing
 * here subtracts energy: the shot's own handler must have done so before onContactEnter runs,
 * which is why start raises the contact order. After a death the energy returns to its scaled full
 * value, ready for the body's next use.
 */
#include "game/enemies/ep_energy.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/aoudio_public.h"
#include "game/core/ep_lv_manager.h"

SKY_REGISTER_COMPONENT(EP_ENERGY);

namespace {
constexpr float kFlashTime = 0.3f;
constexpr float kBaseFactor = 1.3f;
constexpr int32_t kDropHit = 3;  // the drawn number that releases a drop
constexpr float kZzEpLimit = 11;

sky::MeshRenderer* firstDrawable(sky::GameObject* o) {
  return o ? o->getInChildren<sky::MeshRenderer>(true) : nullptr;
}
}  // namespace

void EP_ENERGY::fields(sky::FieldVisitor& v) {
  v.field("monster", monster);
  v.field("monster_1", monster_1);
  v.field("monster_2", monster_2);
  v.field("ITEM_Range", ITEM_Range);
  v.field("EP_ENEGY", EP_ENEGY);
  v.field("ORIGINAL_EP_ENEGY", ORIGINAL_EP_ENEGY);
  v.field("DAMAGE", DAMAGE);
  v.field("bob", bob);
  v.field("Coin", Coin);
  v.field("ZZ_EP", ZZ_EP);
  v.field("LV_UP_ITEM", LV_UP_ITEM);
  v.field("ZZ_MOB", ZZ_MOB);
  v.field("LIFE_TIME", LIFE_TIME);
  v.field("VIBRATION_ON", VIBRATION_ON);
  v.field("DESTROY_NO", DESTROY_NO);
  v.field("Damage_ING", Damage_ING);
  v.field("EP_BODY_EMI", EP_BODY_EMI);
  v.field("EP_BODY_EMI_1", EP_BODY_EMI_1);
  v.field("EP_BODY_EMI_2", EP_BODY_EMI_2);
  v.field("MOB1", MOB1);
  v.field("OR_LOOKAT3", OR_LOOKAT3);
  v.field("R", R);
  v.field("G", G);
  v.field("B", B);
  v.field("DESTROY_DEAD", DESTROY_DEAD);
}

void EP_ENERGY::start() {
  // The enemy's volumes hear of a shot hit after the shot, which lowers EP_ENEGY first; the death
  // check below then sees the energy that hit left.
  for (sky::Component* c : object().components())
    if (auto* col = dynamic_cast<sky::Collider*>(c))
      if (col->contactOrder < kEnemyContactOrder) col->contactOrder = kEnemyContactOrder;

  float l1 = 0, l2 = 0;
  if (EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(world())) {
    l1 = lv->EP_ENERMY_PLUS;
    l2 = lv->EP_MISSLE_PLUS;
  }
  // Energy 90 gives e = 117, and level 2 makes it 117 + 13 * 2 = 143. Damage 10 gives d = 13 and,
  // at level 2, 15.6. Without a level manager both levels stay 0 and only the base factor applies.
  const float e = EP_ENEGY * kBaseFactor;
  const float d = DAMAGE * kBaseFactor;
  EP_ENEGY = e + (e / 9.f) * l1;
  DAMAGE = d + (d / 10.f) * l2;
  EP_BODY_EMI = firstDrawable(monster.get());
  if (monster_1) EP_BODY_EMI_1 = firstDrawable(monster_1.get());
  if (monster_2) EP_BODY_EMI_2 = firstDrawable(monster_2.get());
  // Taken after the scaling, because deathSequence restores this value and does not scale again.
  ORIGINAL_EP_ENEGY = EP_ENEGY;
}

void EP_ENERGY::update() {
  LIFE_TIME += deltaTime();
}

void EP_ENERGY::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("EP_END") && !DESTROY_NO) {
    // Reaching the end volume is not a death: there is no explosion, coin or drop, and the energy
    // stays as it was.
    if (sky::GameObject* body = monster.get()) body->setActive(false);
  }
  const bool killer = other.compareTag("PP_MISSLE");
  if (killer || other.compareTag("PP_MISSLE1") || other.compareTag("PP_MISSLE2")) Hit_White();
  // Contacts with PP_MISSLE1 and PP_MISSLE2 only flash the enemy; the death check here is left to
  // PP_MISSLE.
  if (killer && canDie()) deathSequence(false);
}

void EP_ENERGY::Hit_White() {
  // A missing piece (mover, drawable, sprite) is skipped; the rest of the flash still runs.
  Damage_ING = true;
  playSound(world(), PlaySound::EnemyHit);
  // Only EP_speed is zeroed. Hit_Return copies ORI_EP_SPEED back, so that field must already hold
  // the mover's normal speed.
  if (LOOKAT3* mover = OR_LOOKAT3.get()) mover->EP_speed = 0;
  // The default colour 155, 66, 0 becomes about 0.61, 0.26, 0 here.
  if (sky::MeshRenderer* body = EP_BODY_EMI.get())
    body->emission = {R / 255.f, G / 255.f, B / 255.f, 1};
  if (sky::SpriteRenderer* sprite = MOB1.get()) sprite->color = {5, 5, 5, 1};
  invoke("Hit_Return", kFlashTime, [this] { Hit_Return(); });
}

void EP_ENERGY::Hit_Return() {
  if (LOOKAT3* mover = OR_LOOKAT3.get()) mover->EP_speed = mover->ORI_EP_SPEED;
  if (sky::SpriteRenderer* sprite = MOB1.get()) sprite->color = {1, 1, 1, 1};
  Damage_ING = false;
}

void EP_ENERGY::DEAD() {
  if (canDie()) deathSequence(true);
}

// countKill is true only when called from DEAD, so contact kills leave MONSTER_NUM alone. The
// explosion and coin are detached before the body is switched off or destroyed, because anything
// still held by it would go too.
void EP_ENERGY::deathSequence(bool countKill) {
  EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(world());
  if (countKill && lv) lv->MONSTER_NUM += 1;
  const sky::Vec3 at = object().position();

  if (sky::GameObject* fx = bob.get()) {
    fx->setPosition(at);
    fx->setActive(true);
    fx->detach();
  }
  if (sky::GameObject* coin = Coin.get()) {
    coin->setPosition(at);
    coin->setActive(true);
    coin->detach();
    // Zeroed after the detach, so that no tilt taken over from the enemy remains.
    coin->setEulerAngles({0, 0, 0});
  }

  // With ITEM_Range 5 the draw gives 1 to 4, so the drop number 3 comes up 1 time in 4; with
  // ITEM_Range 3 or less it cannot come up. ZZ_EP and ZZ_MOB draw separately, so one death can
  // release both.
  sky::Random& rng = world().random();
  // NOTE: with ITEM_Range 1 or less the range 1 … ITEM_Range − 1 is empty: no draw, no drop.
  if (ZZ_EP && ITEM_Range > 1 && rng.range(1, ITEM_Range) == kDropHit && lv &&
      lv->ZZEP_SCORE < kZzEpLimit) {
    // Counted when the item is released, not when it is collected: at 10 one more drop is allowed,
    // and at 11 the test above refuses.
    lv->ZZEP_SCORE += 1;
    spawnDrop(ZZ_EP, at, true);
  }
  if (LV_UP_ITEM && rng.range(1, 10) == kDropHit) spawnDrop(LV_UP_ITEM, at, false);
  if (ZZ_MOB && ITEM_Range > 1 && rng.range(1, ITEM_Range) == kDropHit)
    spawnDrop(ZZ_MOB, at, false);

  if (DESTROY_DEAD) {
    // NOTE: both go, whichever of the two holds the other; a nested destroy is handled once.
    if (sky::GameObject* body = monster.get()) world().destroy(body);
    world().destroy(&object());
  } else if (sky::GameObject* body = monster.get()) {
    body->setActive(false);
  }
  // LIFE_TIME keeps running, so a reused enemy gets no new grace period; the restored energy is
  // what keeps canDie false until it is worn down again.
  EP_ENEGY = ORIGINAL_EP_ENEGY;
}

void EP_ENERGY::spawnDrop(sky::TemplateRef& drop, sky::Vec3 at, bool templateRotation) {
  // The template is used without a null check, so callers must test the reference first. With
  // templateRotation the drop keeps the template's own rotation; otherwise it takes the enemy's.
  sky::Template* t = drop.get();
  const sky::Quat rot = templateRotation ? t->root()->localRotation() : object().rotation();
  world().spawn(*t, at, rot);
}

sky::Routine EP_ENERGY::VIBRATION() {
  VIBRATION_ON = true;
  // The offset is added and later subtracted instead of restoring a saved position, so movement
  // during the wait is kept.
  if (sky::GameObject* body = monster.get())
    body->setLocalPosition(body->localPosition() + sky::Vec3(0, 0, 0.1f));
  co_await sky::wait(0.05f);
  if (sky::GameObject* body = monster.get())
    body->setLocalPosition(body->localPosition() - sky::Vec3(0, 0, 0.1f));
  VIBRATION_ON = false;
}
