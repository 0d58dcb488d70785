// Boss practice: a stage already cleared flown from its boss's entrance. "PRACTICE_RUN" is a
// persistent object that the stage map's PRACTICE button makes before it loads the stage; while
// the practised stage is the active scene it
//   - arranges the stage as it loads: the waves and the opening talk are taken out and the boss
//     zone is put on the start volume, so the boss group shows in the stage's first moments, from
//     its usual entrance (the anchor places it ahead of the camera as in a full run);
//   - times the fight, from the boss group showing to the stage clear, and keeps the best time in
//     the practice file (practice_times.h);
//   - turns the result panel into the practice result: the time, the best, "practice again" and
//     "back to the map" (next stage and watch are hidden).
// The result panels read `PracticeRun::current` and pay nothing, award nothing and save nothing
// during practice; the stage recorder leaves practice out. Any other scene load (the lobby) ends
// the practice: the object goes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"

class PracticeRun : public sky::Component {
  SKY_COMPONENT(PracticeRun, "PRACTICE_RUN")
 public:
  /// Name of the persistent object.
  static constexpr const char* kObjectName = "PRACTICE_RUN";

  std::string stageScene;  ///< The practised stage's scene ("A_STAGE_7").
  int32_t stageNumber = 0;
  bool hard = false;       ///< Practised in hard mode.
  bool bossShown = false;  ///< The boss group has shown in this flight.
  float fightTime = 0;     ///< Game seconds since the boss group showed (to the stage clear).
  bool finished = false;   ///< The flight has its result.
  bool newBest = false;    ///< The result beat the best time kept.

  /// The practice of the active scene, or nullptr when the scene is flown for real.
  static PracticeRun* current(sky::World& world);
  /// Makes (or re-aims) the practice of stage `stageNumber` in a mode and loads its scene at the
  /// end of the frame; false (logged) when there is no such scene.
  static bool begin(sky::World& world, int stageNumber, bool hard);

  void fields(sky::FieldVisitor& v) override;
  /// Registers itself (an older practice object goes) and survives scene loads.
  void awake() override;
  /// Arranges each load of the practised stage, ends on any other load, times the fight.
  void update() override;

 private:
  void arrangeStage();
  void finish(bool cleared);
  void showResult(bool cleared, double best);

  uint64_t seenLoad_ = 0;
  sky::ObjRef zone_;
  sky::ObjRef bossGroup_;
};
