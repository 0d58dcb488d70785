// What the leaderboard panel says of the last stage run sent to be checked: waiting, checking,
// counted, refused with the server's reason (in the player's language when it is one we know),
// or that the game must be updated.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/game_services.h"

namespace sky {
class World;
}

/// The text key for one of the server's refusal reasons (matched by how the reason starts), or
/// nullptr for a reason we do not know (shown as the server sent it).
const char* refusalReasonKey(std::string_view reason);

/// A line of the panel: a key of the text table and the text for its "{0}" ("" for none).
struct VerdictLine {
  std::string key;
  std::string slot;
};
/// The line for `check`; an empty key when no run was sent.
VerdictLine verdictLine(const sky::World& world, const sky::RunCheck& check);
