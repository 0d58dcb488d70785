// SaveNotice: a short line that tells the player the profile was not saved. Result panels (and
// any other screen after a save point) carry it as the object "SAVE_NOTICE" with a TextMesh.
#pragma once

#include <string>

#include "engine/core/component.h"

/// Shows its text, in the profile's language, on its object's TextMesh while the last save point
/// failed; hides it again once a save succeeds.
class SaveNotice : public sky::Component {
  SKY_COMPONENT(SaveNotice)
 public:
  /// The notice in languages 0 .. 4 (Korean, English, Japanese, Simplified and Traditional
  /// Chinese).
  std::string K_text = "저장하지 못했습니다";
  std::string E_text = "Progress not saved";
  std::string J_text = "セーブできませんでした";
  std::string C_text = "进度未能保存";
  std::string T_text = "進度未能儲存";

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  /// Follows the profile's save state every frame.
  void update() override;

 private:
  void refresh();
};
