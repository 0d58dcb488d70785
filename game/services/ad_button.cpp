#include "game/services/ad_button.h"

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/services/ad_manager.h"

bool AdButton::offered() const {
  const AdManager* ads = AdManager::instance(world());
  return ads && ads->rewardReady() && ads->offeredReward() > 0;
}

void AdButton::update() {
  if (offered() != shown_) show(!shown_);
}

void AdButton::show(bool on) {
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

void AdButton::onPointerUpAsButton() {
  if (!offered()) return;
  if (AdManager* ads = AdManager::instance(world())) ads->showRewarded();
}
