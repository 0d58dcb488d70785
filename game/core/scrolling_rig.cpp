/*
 * Moves the stage's camera rig and prepares the stage around it. Awake refreshes the shared stage
 * context, start links the craft body and frees the end object, and update then moves the rig each
 * frame. `speed` is shared control: findRig hands it to other behaviours, which can stop the
 * scroll through it. The flash and the shake run as routines beside update.
 */
#include "game/core/scrolling_rig.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/stage_context.h"

void ScrollingRig::fields(sky::FieldVisitor& v) {
  v.field("Speed", speed);
  v.field("PLAYER", craftBody);
  v.field("DAMAGE_IMG", damageImage);
  v.field("CM", cameraHolder);
  v.field("EP_ENERGE_X", unusedEnergyScale);
  v.field("EP_MISSLE_SPEED_X", unusedShotSpeedScale);
  v.field("EP_MISSLE_DAMAGE_X", unusedDamageScale);
  v.field("EP_ENERMY_PLUS", enemyEnergyScale);
  v.field("EP_MISSLE_PLUS", enemyDamageScale);
  v.field("EP_MISSLE_SPEED_PLUS", shotSpeedScale);
  v.field("END_1", endObject);
}

void ScrollingRig::awake() {
  StageContext* lv = StageContext::instance(world());
  if (!lv) return;
  lv->deriveFromScene();
  // Reset even when the scene name gave no stage number, since deriveFromScene just returns then.
  lv->coinScore = 0;
}

void ScrollingRig::start() {
  if (StageContext* lv = StageContext::instance(world())) lv->firstPlay = false;
  // A body found by name replaces the scene's reference; if none is found, that reference stays.
  if (sky::GameObject* body = find("PLAYER_PLANE")) craftBody = body;
  if (sky::GameObject* end = endObject.get()) end->detach();
}

void ScrollingRig::update() {
  sky::GameObject& rig = object();
  rig.translate(sky::kForward * (speed * deltaTime()), sky::Space::Self);
  if (sky::GameObject* player = craftBody.get()) {
    // Read after the translation, so a body that is a child of the rig has already moved along.
    // Only the rig's height survives the line below.
    sky::Vec3 p = player->position();
    rig.setPosition({p.x, rig.position().y, p.z});
  }
}

sky::Routine ScrollingRig::damageFlash() {
  if (sky::GameObject* img = damageImage.get()) img->setActive(true);
  co_await sky::wait(0.07f);
  // Resolved again after the wait, because the object may be gone by now.
  if (sky::GameObject* img = damageImage.get()) img->setActive(false);
}

sky::Routine ScrollingRig::enemyDeathShake() {
  constexpr sky::Vec3 kDrop{0, 0.2f, 0};
  if (sky::GameObject* cm = cameraHolder.get()) cm->setLocalPosition(cm->localPosition() - kDrop);
  co_await sky::wait(0.02f);
  // Returns to local zero, not to the earlier position, so the holder must rest at zero;
  // overlapping shakes then still end there.
  if (sky::GameObject* cm = cameraHolder.get()) cm->setLocalPosition(sky::Vec3(0));
  co_await sky::wait(0.02f);
  if (sky::GameObject* cm = cameraHolder.get()) cm->setLocalPosition(cm->localPosition() - kDrop);
  co_await sky::wait(0.02f);
  if (sky::GameObject* cm = cameraHolder.get()) cm->setLocalPosition(sky::Vec3(0));
}

ScrollingRig* findRig(sky::Component& self, sky::Ref<ScrollingRig>& rigRef, float& rigSpeed,
                      bool halt) {
  sky::GameObject* rig = self.find("MAIN_CTRL");
  ScrollingRig* mc = rig ? rig->get<ScrollingRig>() : nullptr;
  rigRef = mc;
  if (!mc) return nullptr;
  // Saved before the halt so that the caller can restore it. A second halting call would save 0.
  rigSpeed = mc->speed;
  if (halt) mc->speed = 0;
  return mc;
}

std::span<const sky::NamedRoutine<ScrollingRig>> ScrollingRig::routines() {
  static const sky::NamedRoutine<ScrollingRig> kList[] = {
      {"DAMAGE_PATTEN", &ScrollingRig::damageFlash},
      {"EP_DEAD_PATTEN", &ScrollingRig::enemyDeathShake}};
  return kList;
}
