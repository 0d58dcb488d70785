#include "game/services/ad_button.h"

#include "engine/core/world.h"
#include "game/services/admob_manager.h"

SKY_REGISTER_COMPONENT(AD_BUTTON);

void AD_BUTTON::fields(sky::FieldVisitor& v) {
  v.field("SHOW", SHOW);
}

bool AD_BUTTON::offered() const {
  const AdmobManager* ads = AdmobManager::instance(world());
  return ads && ads->rewardReady() && ads->offeredReward() > 0;
}

void AD_BUTTON::update() {
  if (SHOW && SHOW->activeSelf() != offered()) SHOW->setActive(offered());
}

void AD_BUTTON::onPointerUpAsButton() {
  if (!offered()) return;
  if (AdmobManager* ads = AdmobManager::instance(world())) ads->ShowRewardAd();
}
