// Conventions shared by every boss script: parts that are gone once their object no longer
// exists, the polling phase routine, halting the scrolling rig and the defeat sequence helpers.
//
// Who removes a beaten part: the part's own EP_ENERGY. Boss parts set its DESTROY_DEAD flag, so
// the death sequence destroys the part's object instead of only deactivating its body; the boss
// notices the part is gone at its next poll.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/refs.h"
#include "engine/core/routine.h"
#include "game/core/scrolling_rig.h"
#include "game/shared/objects.h"

namespace sky {
class Animator;
}

namespace boss {

/// The waypoint step: moves `mover` toward `target` by speed × t along the mover's own axes; the
/// direction is the unit world offset (none when closer than 0.00001). Returns that offset.
sky::Vec3 waypointStep(sky::GameObject& mover, sky::Vec3 target, float speed, float t);

/// Whole degrees in [0, 360) of an angle, the fraction dropped.
int wholeDegrees(float degrees);

/// Releases the coin reward: optionally detaches it from its parent (keeping its world placement),
/// then activates it. A coin that is not set is skipped.
void releaseCoin(const sky::ObjRef& coinReward, bool detach);
/// Ends the stage as cleared: activates the stage-clear object (skipped when not set).
void clearStage(const sky::ObjRef& stageClear);

namespace detail {
// A phase: one of the boss's routine methods, or none (nullptr).
template <class Self, class Owner>
void startPhase(Self& self, sky::Routine (Owner::*phase)()) {
  if (phase) self.startRoutine(phase);
}
template <class Self>
void startPhase(Self&, std::nullptr_t) {}
template <class Self, class Owner>
void stopPhase(Self& self, sky::Routine (Owner::*phase)()) {
  if (phase) self.stopRoutine(phase);
}
template <class Self>
void stopPhase(Self&, std::nullptr_t) {}
}  // namespace detail

/// The phase routine: stops `previous` (when given); when `condition()` holds, runs `change()`,
/// starts `next` (when given) and stops itself; otherwise waits `poll` seconds of game time
/// and starts itself again. Phases are routine methods of the boss (or nullptr).
template <class Self, class This, class Previous, class Condition, class Change, class Next>
sky::Routine phaseRoutine(Self& self, This phase, Previous previous, Condition condition,
                          Change change, Next next, float poll = 1.f) {
  detail::stopPhase(self, previous);
  if (condition()) {
    change();
    detail::startPhase(self, next);
    // NOTE: this stops the copy running this step too; it is never resumed.
    detail::stopPhase(self, phase);
    co_return;
  }
  co_await sky::wait(poll);
  detail::startPhase(self, phase);
}

}  // namespace boss
