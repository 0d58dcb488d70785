// SaveNotice: a short line that tells the player progress was not saved. Every scene that saves
// (the result panels, the lobby, the start-up scene's language choice) carries it as the object
// "SAVE_NOTICE" (the template of that name): an interface text showing the text table's
// "save.not_saved" (or "save.in_use" while another running copy holds the data folder), and
// this behaviour.
#pragma once

#include "engine/core/component.h"

/// Shows its object's text (a UIText or TextMesh) while the profile's last save point failed or
/// the latest write of any file of the data folder (settings.json, services.json, ...) did not
/// reach the disk, and while this copy may not save; hides it again once the saves succeed.
class SaveNotice : public sky::Component {
  SKY_COMPONENT(SaveNotice, "SaveNotice")
 public:
  void onEnable() override;
  /// Follows the profile's save state every frame.
  void update() override;

 private:
  void refresh();
};
