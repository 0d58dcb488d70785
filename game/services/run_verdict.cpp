/*
 * Turns the state of a checked run into one line of the panel: a text key and the text for its
 * slot. Each state maps to a fixed key, and only a refusal fills the slot. For that, the server's
 * reason is looked up in a table of sentence starts, and its own words are used when no entry
 * fits. Nothing is kept between calls.
 */
#include "game/services/run_verdict.h"

#include <array>

#include "engine/display/text_table.h"

namespace {
// The table is scanned from the top and the first match wins, so an entry whose start begins
// another entry's start must stand below it.
struct ReasonKey {
  std::string_view start;
  const char* key;
};
// How the server's reasons start (server/verifier and the runs route) and the texts that say
// them to the player.
constexpr std::array kReasons{
    ReasonKey{"the recording is too large", "services.reason.too_large"},
    ReasonKey{"the recording is damaged", "services.reason.damaged"},
    ReasonKey{"the recording cannot be read", "services.reason.unreadable"},
    ReasonKey{"the recording is too long", "services.reason.too_long"},
    ReasonKey{"the recording is of another stage", "services.reason.other_stage"},
    ReasonKey{"the recording lacks its starting profile", "services.reason.no_profile"},
    ReasonKey{"the recording does not end where", "services.reason.wrong_end"},
    ReasonKey{"the recorded input does not fly", "services.reason.inputs_changed"},
    ReasonKey{"the run was ", "services.reason.outcome"},
    ReasonKey{"the coins do not match", "services.reason.coins"},
    ReasonKey{"the stars do not match", "services.reason.stars"},
    ReasonKey{"the run took too long to check", "services.reason.too_slow"},
    ReasonKey{"the stage could not be flown here", "services.reason.not_flown"},
    ReasonKey{"the run stopped the checker", "services.reason.checker_stopped"},
};
}  // namespace

const char* refusalReasonKey(std::string_view reason) {
  // Only the start is compared, so whatever follows it does not matter: "the coins do not match:
  // 5" still gives "services.reason.coins".
  for (const ReasonKey& r : kReasons)
    if (reason.starts_with(r.start)) return r.key;
  return nullptr;
}

VerdictLine verdictLine(const sky::World& world, const sky::RunCheck& check) {
  using State = sky::RunCheck::State;
  switch (check.state) {
    case State::None:
      return {};
    case State::Waiting:
      return {"services.run.waiting", ""};
    case State::Checking:
      return {"services.run.checking", ""};
    case State::Counted:
      return {"services.run.counted", ""};
    case State::UpdateNeeded:
      return {"services.run.update", ""};
    case State::Refused: {
      const char* key = refusalReasonKey(check.reason);
      // A refusal without a reason still says that the run was refused.
      const std::string why = key ? sky::localText(world, key) : check.reason;
      // An empty text, from the server or from the table, becomes "?" so that the slot is never
      // blank.
      return {"services.run.refused", why.empty() ? std::string(1, '?') : why};
    }
  }
  return {};
}
