// The stage map's mission panel: the four missions of the stage pressed last and which are done,
// the craft the fourth mission asks for, the star requirement, the speaker and the briefing.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/lobby/stage_butten.h"

/// Which text the second mission of a stage shows, and whether the fourth mission's line hides.
struct SecondMission {
  enum Kind { Default, Protect, Rescue } kind = Default;
  bool hideFourth = false;
};
/// The second mission of stage `n`: stages 29 and 37 protect, 18 rescues (and hides the fourth
/// line), 10 hides the fourth line, every other stage the usual text.
SecondMission secondMissionOf(int n);

/// The mission panel; one per lobby scene, reached through `instance`.
class MISSION_MANAGER : public sky::Component {
  SKY_COMPONENT(MISSION_MANAGER)
 public:
  /// The registered instance of the scene, or nullptr.
  static MISSION_MANAGER* instance(sky::World& world);

  sky::ObjRef NO_STAR_PANNEL;                    ///< Covers the missions when stars are missing.
  sky::ObjRef NO_STAGE_CL_TXT;                   ///< Not used.
  sky::ObjRef NO_STAR_TXT;                       ///< "Stars needed".
  sky::Ref<sky::TextMesh> NO_STAR_NUM_TXT;       ///< The stars the stage asks for, "N0".
  std::array<sky::ObjRef, 4> missionMarks{};     ///< Marks of the missions done.
  sky::Ref<sky::TextMesh> PP_NUMBER_DARK_TXT;    ///< The fourth mission's craft, shadow copy.
  sky::Ref<sky::TextMesh> PP_NUMBER_TXT;         ///< The fourth mission's craft ("M3", "S4").
  sky::Ref<sky::TextMesh> K_TALK_TXT;            ///< The briefing in the player's language.
  sky::ObjRef GIRL_FACE, KING_FACE, QUEEN_FACE;  ///< The speakers.
  std::array<sky::ObjRef, 11> craftIcons{};      ///< Main craft icons.
  std::array<sky::ObjRef, 11> wingmanIcons{};
  sky::ObjRef HARD_MARK;   ///< Shown while the panel shows a hard-mode stage.
  sky::ObjRef COMING_TXT;  ///< Shown on the star cover for a stage not built.
  /// Shown on the star cover for a stage that is not open yet: what opens it.
  sky::Ref<sky::TextMesh> LOCK_TXT;
  /// Covers the start button while the panel shows a stage that cannot be chosen, so that the
  /// button never starts a stage other than the one the panel describes.
  sky::ObjRef START_COVER;

  void fields(sky::FieldVisitor& v) override;
  /// Registers itself as the scene's panel.
  void awake() override;

  /// Shows the craft icon that matches the text of PP_NUMBER_TXT ("M1" .. "M11", "S1" .. "S11").
  void PP_CHANGE();
  /// Fills the panel with the stage of `button` (its flags as last read).
  void showStage(STAGE_BUTTEN& button);
  /// The button shown last, or nullptr.
  STAGE_BUTTEN* shownButton() const { return shown_.get(); }
  /// Tells the panel which stage the start button starts (nullptr: none of the map's buttons).
  void markChosen(STAGE_BUTTEN* button);

 private:
  void showLock(const StageLock& lock);
  void refreshStartCover();

  sky::Ref<STAGE_BUTTEN> shown_;
  sky::Ref<STAGE_BUTTEN> chosen_;
  bool shownLocked_ = false;
};
