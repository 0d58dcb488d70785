/*
 * Decides whether the stage on the mission panel may be practised against its boss, and starts
 * that practice. showStage remembers the stage button and fills the display; startPractice tests
 * the same stage again before it begins. The touch button finds the offer through the instance
 * registered in awake.
 */
#include "game/lobby/practice_offer.h"

#include "engine/core/world.h"
#include "game/core/stage_table.h"
#include "game/run/practice_run.h"
#include "game/run/practice_times.h"

namespace {
constexpr const char* kBestKey = "lobby.practice.best";
constexpr const char* kNoTimeKey = "lobby.practice.none";
}  // namespace

PracticeOffer* PracticeOffer::instance(sky::World& world) {
  return world.instance<PracticeOffer>();
}

bool PracticeOffer::bossEnding(const std::string& ending) {
  // Bosses are recognised by exclusion: a new ending that is no boss must be added here, or its
  // stages count as boss stages.
  return !ending.empty() && ending != "END" && ending != "KILL" && ending != "RESCUE" &&
         ending != "PROTECT";
}

bool PracticeOffer::offers(StageButton& b) const {
  return bossEnding(stageEntry(endings, b.stageNumber)) && b.built() &&
         b.lock().kind == StageLock::Open && b.flag(1) == 1;
}

void PracticeOffer::fields(sky::FieldVisitor& v) {
  v.field("ENDINGS", endings);
  v.field("BUTTON", button);
  v.field("TIME_TXT", timeText);
}

void PracticeOffer::awake() {
  world().setInstance(this);
  if (button) button->setActive(false);
  if (timeText) timeText->object().setActive(false);
}

void PracticeOffer::showStage(StageButton& b) {
  // Remembered even when not offered, so a touch can't start the stage shown before.
  shown_ = &b;
  const bool offered = offers(b);
  if (button) button->setActive(offered);
  if (!timeText) return;
  timeText->object().setActive(offered);
  if (!offered) return;
  const std::optional<double> best = loadPracticeTimes(world()).best(b.stageNumber, b.hard());
  timeText->textKey = best ? kBestKey : kNoTimeKey;
  timeText->text = best ? formatPracticeTime(*best) : std::string();
}

void PracticeOffer::startPractice() {
  StageButton* b = shown_.get();
  if (starting_ || !b || !offers(*b)) return;
  // A successful begin blocks further touches; a failed one leaves the way open for another try.
  starting_ = PracticeRun::begin(world(), b->stageNumber, b->hard());
}

void PracticeButton::onPointerUpAsButton() {
  if (PracticeOffer* offer = PracticeOffer::instance(world())) offer->startPractice();
}
