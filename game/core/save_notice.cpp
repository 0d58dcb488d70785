#include "game/core/save_notice.h"

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"

SKY_REGISTER_COMPONENT(SaveNotice);

void SaveNotice::onEnable() {
  refresh();
}

void SaveNotice::update() {
  refresh();
}

void SaveNotice::refresh() {
  sky::TextDisplay* label = object().get<sky::TextDisplay>();
  if (!label) return;
  DataManager* dm = DataManager::instance(world());
  const bool failed = dm && !dm->saveFailure().empty();
  if (label->enabled() != failed) label->setEnabled(failed);
}
