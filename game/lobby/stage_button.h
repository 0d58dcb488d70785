// One stage button of the stage map (normal or hard mode), and the switch that offers the
// hard-mode buttons once enough of the campaign is cleared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"

/// Tag of the stage buttons (the map's touch ray picks them by it).
inline constexpr const char* kStageButtonTag = "MAP_STAGE";
/// Suffix of a hard-mode button's object name ("A_STAGE_12_H").
inline constexpr const char* kHardSuffix = "_H";

/// What keeps a stage from being chosen, and the number the player is told ("Clear stage 9 first",
/// the stars it asks for, "Clear stage 41 to open hard mode").
struct StageLock {
  enum Kind {
    Open,         ///< It can be chosen.
    HardMode,     ///< A hard stage while hard mode is closed; `value`: the stage that opens it.
    StageBefore,  ///< The stage before it is not cleared; `value`: that stage.
    Coming,       ///< Its scene is not in this build.
    Stars,        ///< Too few stars; `value`: the stars it asks for.
  } kind = Open;
  int value = 0;
};

/// A stage button: named after its stage scene ("A_STAGE_12", or "A_STAGE_12_H" in hard mode),
/// tagged "MAP_STAGE", with a volume. It hides itself until the stage before it is cleared, shows
/// the stars earned, and a press fills the mission panel.
class StageButton : public sky::Component {
  SKY_COMPONENT(StageButton, "STAGE_BUTTEN")
 public:
  int32_t stageNumber = 0;                 ///< The stage number.
  int32_t starsToOpen = 0;                 ///< Stars the stage asks for (set up).
  int32_t highestCleared = 0;              ///< Copy of the profile's highest cleared stage.
  sky::ObjRef openLook;                    ///< Shown when the stage is open.
  std::array<int32_t, 4> starFlags{};      ///< The stage's four star flags (1: earned).
  std::string stageName;                   ///< The stage scene's name (without "_H").
  std::array<sky::ObjRef, 4> starMarks{};  ///< The four star marks.
  int32_t speaker = 0;                     ///< Speaker: 0 girl, 1 king, 2 queen.
  int32_t difficulty = 0;                  ///< 0 normal, 1 hard.
  sky::ObjRef comingSoon;  ///< Shown instead of the open look while the stage's scene is not built.

  void fields(sky::FieldVisitor& v) override;
  /// The set-up (once; a press or the map's choice may run it earlier).
  void start() override;
  /// A touch press over the button fills the mission panel.
  void onPointerDown() override;

  /// Stars required, visibility, scene name and star marks. Runs once; later calls do nothing.
  void setUp();
  /// The press handler: reloads the star flags and fills the mission panel with this stage.
  void press();

  /// A hard-mode button.
  bool hard() const { return difficulty == 1; }
  /// The player holds the stars the stage asks for.
  bool starsMet() const;
  /// The stage's scene exists in this build.
  bool built() const;
  /// What keeps the stage from being chosen now (sets the button up first).
  StageLock lock();
  /// Star flag k (1 .. 4) of this button as last read.
  int32_t flag(int k) const;

 private:
  void readFlags();
  bool setUp_ = false;
};

/// Activates the hard-mode buttons (or the groups that hold them) once stage 41 has been cleared.
/// It runs at creation, so that the map can restore a remembered hard stage before its first frame.
class HardModeButtons : public sky::Component {
  SKY_COMPONENT(HardModeButtons, "H_STAGE")
 public:
  std::vector<sky::ObjRef> buttons;  ///< The hard-mode buttons.

  /// Highest cleared stage above which hard mode is offered.
  static constexpr int kHardModeAfter = 40;
  /// Whether a profile whose highest cleared stage is `cleared` has hard mode open.
  static bool open(int cleared) { return cleared > kHardModeAfter; }

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  /// Activates every object of H_STAGE_ALL.
  void showHardModeButtons();
};
