#include "game/services/ad_button.h"

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/services/admob_manager.h"

SKY_REGISTER_COMPONENT(AD_BUTTON);

bool AD_BUTTON::offered() const {
  const AdmobManager* ads = AdmobManager::instance(world());
  return ads && ads->rewardReady() && ads->offeredReward() > 0;
}

void AD_BUTTON::update() {
  if (offered() != shown_) show(!shown_);
}

void AD_BUTTON::show(bool on) {
  // NOTE: the object stays active (this behaviour keeps watching); its image and texts go, and
  // an image that is not enabled takes no touch.
  shown_ = on;
  std::vector<sky::UIImage*> images;
  std::vector<sky::TextDisplay*> texts;
  object().getAllInChildren(images, true);
  object().getAllInChildren(texts, true);
  for (sky::UIImage* i : images) i->setEnabled(on);
  for (sky::TextDisplay* t : texts) t->setEnabled(on);
}

void AD_BUTTON::onPointerUpAsButton() {
  if (!offered()) return;
  if (AdmobManager* ads = AdmobManager::instance(world())) ads->ShowRewardAd();
}
