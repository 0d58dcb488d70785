// The stage map's choice: the selection ring, the map picture of the chosen stage, the star
// total, and the stage remembered from the last start, restored when the lobby opens.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"
#include "game/run/next_scene.h"

class STAGE_BUTTEN;

/// Map pictures are objects named this prefix followed by a stage scene's name.
inline constexpr const char* kMapPicturePrefix = "MAP_IMG_";

/// Restores the remembered stage before the first frame and, on each touch release over a stage
/// button whose star requirement is met, chooses that stage for the lobby's start button.
class STAGE_SELECT : public sky::Component {
  SKY_COMPONENT(STAGE_SELECT)
 public:
  sky::Ref<PP_NOMAR> PN;                   ///< The scene's relay "PP_NOMAL".
  std::string STN;                         ///< Name of the remembered stage's button.
  std::string SELECT_NAME;                 ///< The chosen stage's scene name.
  sky::ObjRef STAGE_RING;                  ///< The selection ring.
  sky::Ref<::NEXT_SCENE> NS;               ///< The lobby's start button behaviour.
  sky::TransformRef MAP_IMG_TF;            ///< Where the chosen stage's picture is shown.
  sky::Ref<sky::TextMesh> STAR_TOTAL_TXT;  ///< The stars held, "N0".
  sky::ObjRef MAP_IMG;                     ///< The picture shown.

  /// Offset on each axis that puts a picture out of view (it stays active, so it can be found).
  static constexpr float kAway = 999.f;
  /// The ring sits this much nearer the camera than its button.
  static constexpr float kRingLift = 0.1f;

  void fields(sky::FieldVisitor& v) override;
  /// Restores the remembered stage.
  void start() override;
  /// On a touch release over a stage button, chooses its stage when its stars are met.
  void update() override;

  /// Chooses the stage of `button` if it can be chosen; false when it is refused.
  bool choose(STAGE_BUTTEN& button);

 private:
  void ringOnto(sky::GameObject& button);
  void showPicture(const std::string& sceneName);
  void restoreFirstStage();
};
