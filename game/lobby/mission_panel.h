// The stage map's mission panel: the four missions of the stage pressed last and which are done,
// the craft the fourth mission asks for, the star requirement, the speaker and the briefing.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/lobby/stage_button.h"

/// Which text the second mission of a stage shows, and whether the fourth mission's line hides.
struct SecondMission {
  enum Kind { Default, Protect, Rescue } kind = Default;
  bool hideFourth = false;
};
/// The second mission of stage `n`: stages 29 and 37 protect, 18 rescues (and hides the fourth
/// line), 10 hides the fourth line, every other stage the usual text.
SecondMission secondMissionOf(int n);

/// The mission panel; one per lobby scene, reached through `instance`.
class MissionPanel : public sky::Component {
  SKY_COMPONENT(MissionPanel, "MISSION_MANAGER")
 public:
  /// The registered instance of the scene, or nullptr.
  static MissionPanel* instance(sky::World& world);

  sky::ObjRef starsCover;                       ///< Covers the missions when stars are missing.
  sky::ObjRef unusedText;                       ///< Not used.
  sky::ObjRef starsNeededLabel;                 ///< "Stars needed".
  sky::Ref<sky::TextMesh> starsNeededText;      ///< The stars the stage asks for, "N0".
  std::array<sky::ObjRef, 4> missionMarks{};    ///< Marks of the missions done.
  sky::Ref<sky::TextMesh> featuredCraftShadow;  ///< The fourth mission's craft, shadow copy.
  sky::Ref<sky::TextMesh> featuredCraftText;    ///< The fourth mission's craft ("M3", "S4").
  sky::Ref<sky::TextMesh> briefingText;         ///< The briefing in the player's language.
  sky::ObjRef girlFace, kingFace, queenFace;    ///< The speakers.
  std::array<sky::ObjRef, 11> craftIcons{};     ///< Main craft icons.
  std::array<sky::ObjRef, 11> wingmanIcons{};
  sky::ObjRef hardModeMark;    ///< Shown while the panel shows a hard-mode stage.
  sky::ObjRef comingSoonText;  ///< Shown on the star cover for a stage not built.
  /// Shown on the star cover for a stage that is not open yet: what opens it.
  sky::Ref<sky::TextMesh> lockText;
  /// Covers the start button while the panel shows a stage that cannot be chosen, so that the
  /// button never starts a stage other than the one the panel describes.
  sky::ObjRef startCover;

  void fields(sky::FieldVisitor& v) override;
  /// Registers itself as the scene's panel.
  void awake() override;

  /// Shows the craft icon that matches the text of PP_NUMBER_TXT ("M1" .. "M11", "S1" .. "S11").
  void showFeaturedCraftIcon();
  /// Fills the panel with the stage of `button` (its flags as last read).
  void showStage(StageButton& button);
  /// The button shown last, or nullptr.
  StageButton* shownButton() const { return shown_.get(); }
  /// Tells the panel which stage the start button starts (nullptr: none of the map's buttons).
  void markChosen(StageButton* button);

 private:
  void showLock(const StageLock& lock);
  void refreshStartCover();

  sky::Ref<StageButton> shown_;
  sky::Ref<StageButton> chosen_;
  bool shownLocked_ = false;
};
