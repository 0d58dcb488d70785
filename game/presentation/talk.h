// Talk bubbles of the story: TALK rides a bubble in front of the camera, TALK_L writes its line in
// the player's language, TARLK_GIRL animates the speaker's face while the bubble is shown.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"

/// Before its first frame, becomes a child of the camera "Main Camera" at local x 0.8, keeping its
/// own local y and z and rotation: the bubble rides with the view. (An interface bubble is placed
/// on the screen by its own boxes; under the camera it stays a part of the view it belongs to.)
class TalkBubble : public sky::Component {
  SKY_COMPONENT(TalkBubble, "TALK")
 public:
  sky::ObjRef camera;  ///< The camera object, found by the name "Main Camera".

  /// Local x of the bubble in front of the camera.
  static constexpr float kLocalX = 0.8f;

  void fields(sky::FieldVisitor& v) override;
  /// Finds the camera and moves under it; without a camera the bubble stays where it is.
  void start() override;
};

/// The line of a talk bubble in the five languages; before its first frame the line of the
/// player's language goes to K_TALK_TXT. When K_TALK_TXT names a key of the text table, the five
/// texts are that key's texts (so the validator checks the key like every other text's). A
/// profile language outside 0 .. 4 (99: none chosen yet) leaves K_TALK_TXT unchanged: its own
/// text, or its key shown as every keyed text is.
class TalkLine : public sky::Component {
  SKY_COMPONENT(TalkLine, "TALK_L")
 public:
  std::string koreanText;              ///< Korean (language 0).
  std::string englishText;             ///< English (language 1).
  std::string japaneseText;            ///< Japanese (language 2).
  std::string simplifiedChineseText;   ///< Simplified Chinese (language 3).
  std::string traditionalChineseText;  ///< Traditional Chinese (language 4); empty: C_text.
  sky::Ref<sky::TextDisplay>
      briefingText;  ///< The bubble's text (an interface text or a text mesh).

  void fields(sky::FieldVisitor& v) override;
  /// Fills the texts from the text mesh's key (when it has one) and shows the line of the
  /// profile's language.
  void start() override;

  /// The line for `language` 0 .. 4 (language 4 with an empty T_text reads C_text); nullptr for
  /// any other value.
  const std::string* line(int language) const;
};

/// A speaker's face while it talks: FACE_PART_1 (the open mouth) flaps once per cycle and
/// FACE_PART_2 (the closed eyelids) blinks twice per cycle, from each enabling on.
class TalkingFace : public sky::Component {
  SKY_COMPONENT(TalkingFace, "TARLK_GIRL")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<TalkingFace>> routines();
  sky::ObjRef mouth;             ///< First face part.
  sky::ObjRef eyelids;           ///< Second face part.
  float mouthClosedTime = 0.2f;  ///< Seconds hidden before each showing.
  float mouthOpenTime = 0.2f;    ///< Seconds shown.
  float mouthPauseTime = 1.f;    ///< Seconds hidden at the end of the cycle.
  float eyelidsOpenTime = 0.2f;
  float eyelidsShutTime = 0.2f;
  float eyelidsPauseTime = 1.f;

  void fields(sky::FieldVisitor& v) override;
  /// Starts Paten1 and Paten2.
  void onEnable() override;

  /// Endless: hide, show, hide for long.
  sky::Routine phaseOne();
  /// Endless: hide, show, hide, show, hide for long (a double blink).
  sky::Routine phaseTwo();
};
