#include "game/core/save_notice.h"

#include <array>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"

SKY_REGISTER_COMPONENT(SaveNotice);

void SaveNotice::fields(sky::FieldVisitor& v) {
  v.field("K_text", K_text);
  v.field("E_text", E_text);
  v.field("J_text", J_text);
  v.field("C_text", C_text);
  v.field("T_text", T_text);
}

void SaveNotice::onEnable() {
  refresh();
}

void SaveNotice::update() {
  refresh();
}

void SaveNotice::refresh() {
  sky::TextMesh* label = object().get<sky::TextMesh>();
  if (!label) return;
  DataManager* dm = DataManager::instance(world());
  const bool failed = dm && !dm->saveFailure().empty();
  if (failed) {
    const std::array<const std::string*, 5> texts{&K_text, &E_text, &J_text, &C_text, &T_text};
    int language = dm->nowPlayer.LANGUAGE;
    if (language < 0 || language > 4) language = 0;  // no language chosen yet: the first one
    label->text = *texts[static_cast<size_t>(language)];
  }
  if (label->enabled() != failed) label->setEnabled(failed);
}
