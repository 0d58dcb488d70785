// SaveNotice: a short line that tells the player the profile was not saved. Result panels (and
// any other screen after a save point) carry it as the object "SAVE_NOTICE" (the template of that
// name): an interface text showing the text table's "save.not_saved", and this behaviour.
#pragma once

#include "engine/core/component.h"

/// Shows its object's text (a UIText or TextMesh) while the last save point failed; hides it
/// again once a save succeeds.
class SaveNotice : public sky::Component {
  SKY_COMPONENT(SaveNotice)
 public:
  void onEnable() override;
  /// Follows the profile's save state every frame.
  void update() override;

 private:
  void refresh();
};
