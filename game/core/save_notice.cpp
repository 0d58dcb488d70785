#include "game/core/save_notice.h"

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"

void SaveNotice::onEnable() {
  refresh();
}

void SaveNotice::update() {
  refresh();
}

namespace {
constexpr const char* kNotSavedKey = "save.not_saved";
constexpr const char* kInUseKey = "save.in_use";
}  // namespace

void SaveNotice::refresh() {
  sky::TextDisplay* label = object().get<sky::TextDisplay>();
  if (!label) return;
  const sky::Storage& storage = world().platform().storage();
  DataManager* dm = DataManager::instance(world());
  // Any save of the folder that did not reach the disk, the profile's or a store's beside it,
  // and a copy that may not save at all.
  const bool failed = (dm && !dm->saveFailure().empty()) || !storage.unsaved().empty() ||
                      !storage.changesRefused().empty();
  const char* key = storage.inUseElsewhere() ? kInUseKey : kNotSavedKey;
  if (failed && label->textKey != key) label->textKey = key;
  if (label->enabled() != failed) label->setEnabled(failed);
}
