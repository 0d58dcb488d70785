// The pause button and sound switch of a stage, and a plainer pause toggle. The back key (Escape,
// a phone's back key) pauses and resumes like the pause button.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/player/steering.h"

/// Pause button (POUSE_BUTTON) and/or sound switch (AOUDIO_STOP_BUTTON), on touch release. The
/// pause button outside its panel also answers the back key: it pauses, and on the open panel it
/// resumes (unless a panel button is already leaving the stage).
class PauseButton : public sky::Component {
  SKY_COMPONENT(PauseButton, "POUSE")
 public:
  std::string stageScene;                            ///< Not used.
  sky::ObjRef panel;                                 ///< The pause panel.
  sky::ObjRef soundOnImage, soundOffImage;           ///< The sound switch's pictures.
  std::string soundSetting;                          ///< Last value read from "AOUDIO_STOP".
  sky::Ref<::Steering> steering;                     ///< The steering found at the last toggle.
  sky::Ref<sky::TextDisplay> stageNumberText;        ///< Stage number display.
  sky::Ref<sky::TextDisplay> secondStageNumberText;  ///< Its second label.
  bool pauseButton = false;                          ///< This object is the pause button.
  bool soundSwitch = false;                          ///< This object is the sound switch.

  void fields(sky::FieldVisitor& v) override;
  /// Applies the stored sound setting and shows the stage number.
  void start() override;
  /// The back key toggles the pause; a pause asked from outside play (the app hidden) opens it.
  void update() override;
  /// Toggles the pause and/or the sound.
  void onPointerUpAsButton() override;

  /// Opens or closes the pause panel, freezing or resuming the stage.
  void togglePause();
  /// This is the pause button that answers the back key.
  bool answersBackKey() const;
};

/// Pause toggle on touch press: the panel and the time scale only.
class PauseToggle : public sky::Component {
  SKY_COMPONENT(PauseToggle, "POUSE_LOW")
 public:
  sky::ObjRef panel;  ///< The pause panel.

  void fields(sky::FieldVisitor& v) override;
  void onPointerDown() override;
};
