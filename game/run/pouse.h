// The pause button and sound switch of a stage, and a plainer pause toggle. The back key (Escape,
// a phone's back key) pauses and resumes like the pause button.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/player/pp_ctrl.h"

/// Pause button (POUSE_BUTTON) and/or sound switch (AOUDIO_STOP_BUTTON), on touch release. The
/// pause button outside its panel also answers the back key: it pauses, and on the open panel it
/// resumes (unless a panel button is already leaving the stage).
class POUSE : public sky::Component {
  SKY_COMPONENT(POUSE)
 public:
  std::string NOW_Stage_Scene;                        ///< Not used.
  sky::ObjRef PANNEL;                                 ///< The pause panel.
  sky::ObjRef IMG_ON, IMG_OFF;                        ///< The sound switch's pictures.
  std::string ON_OFF;                                 ///< Last value read from "AOUDIO_STOP".
  sky::Ref<::PP_CTRL> PP_C;                           ///< The steering found at the last toggle.
  sky::Ref<sky::TextDisplay> NOW_Stage_NUMBER_TXT;    ///< Stage number display.
  sky::Ref<sky::TextDisplay> NOW_Stage_NUMBER_1_TXT;  ///< Its second label.
  bool POUSE_BUTTON = false;                          ///< This object is the pause button.
  bool AOUDIO_STOP_BUTTON = false;                    ///< This object is the sound switch.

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
class POUSE_LOW : public sky::Component {
  SKY_COMPONENT(POUSE_LOW)
 public:
  sky::ObjRef PANNEL;  ///< The pause panel.

  void fields(sky::FieldVisitor& v) override;
  void onPointerDown() override;
};
