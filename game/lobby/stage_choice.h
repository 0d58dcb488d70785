// The stage map's choice: the selection ring, the map picture of the chosen stage, the star
// total, and the stage remembered from the last start, restored when the lobby opens.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/core/data_manager.h"
#include "game/lobby/lobby_navigation.h"
#include "game/lobby/stage_button.h"

/// Map pictures are objects named this prefix followed by a stage scene's name.
inline constexpr const char* kMapPicturePrefix = "MAP_IMG_";

/// Restores the remembered stage before the first frame and, on each touch release over a stage
/// button whose star requirement is met, chooses that stage for the lobby's start button.
class StageChoice : public sky::Component {
  SKY_COMPONENT(StageChoice, "STAGE_SELECT")
 public:
  sky::Ref<ChosenCraftRelay> relay;        ///< The scene's relay "PP_NOMAL".
  std::string rememberedButton;            ///< Name of the remembered stage's button.
  std::string stageName;                   ///< The chosen stage's scene name.
  sky::ObjRef ring;                        ///< The selection ring.
  sky::Ref<::LobbyNavigation> navigation;  ///< The lobby's start button behaviour.
  sky::TransformRef mapPictureSpot;        ///< Where the chosen stage's picture is shown.
  sky::Ref<sky::TextMesh> starTotalText;   ///< The stars held, "N0".
  sky::ObjRef mapPicture;                  ///< The picture shown.

  /// Offset on each axis that puts a picture out of view (it stays active, so it can be found).
  static constexpr float kAway = 999.f;
  /// The ring sits this much nearer the camera than its button.
  static constexpr float kRingLift = 0.1f;

  /// The registered map choice of the scene, or nullptr.
  static StageChoice* instance(sky::World& world);

  void fields(sky::FieldVisitor& v) override;
  /// Registers itself as the scene's map choice.
  void awake() override;
  /// Restores the remembered stage.
  void start() override;
  /// On a touch release over a stage button, chooses its stage when its stars are met.
  void update() override;

  /// Chooses the stage of `button` if it can be chosen; false when it is refused.
  bool choose(StageButton& button);
  /// After paging to `page`: the chosen stage when it is on the page (its panel shown again),
  /// else the page's newest stage that can be chosen (in the chosen stage's mode when the page
  /// has one) is chosen; a page with none shows its first stage and what opens it.
  void followPage(sky::GameObject& page);
  /// The button of the stage the start button starts, or nullptr (the fallback to stage 1).
  StageButton* chosenButton() const { return chosen_.get(); }
  /// Shows the picture of the stage scene `sceneName` in the mission panel's frame (the mission
  /// panel shows the picture of the stage it describes).
  void showPicture(const std::string& sceneName);

  /// Ring size for a button whose touch box is this wide (the normal button's); a smaller
  /// button gets a smaller ring.
  static constexpr float kRingScale = 1.02f;
  static constexpr float kRingButtonWidth = 0.86f;

 private:
  void markChosen(StageButton* button);
  void ringOnto(sky::GameObject& button);
  void restoreFirstStage();

  sky::Ref<StageButton> chosen_;
};
