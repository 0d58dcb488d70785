/*
 * Words the outcome of a replay as one line, from the hash it reached, the recorded hash and the
 * two starting profiles. The tests go from what makes the comparison worthless to what explains a
 * difference, and the first that holds decides.
 */
#include "app/replay_report.h"

#include "game/core/player_data.h"

namespace sky::app {

std::string replayVerdict(const Recording& recorded, const std::string& startProfile,
                          uint64_t hash) {
  const std::string hashes =
      " (" + std::to_string(hash) + " vs " + std::to_string(recorded.finalHash) + ")";
  if (!recordedProfileReadable(recorded))
    // It ran from a new profile: a match says nothing about the recorded run.
    return "replay NOT CHECKED" + hashes +
           ": the recording's starting profile cannot be read, so it ran from a new profile";
  if (hash == recorded.finalHash) return "replay matches the recorded state hash" + hashes;
  std::string line = "replay DIFFERS from the recorded state hash" + hashes + ": ";
  if (recorded.profile.empty())
    return line +
           "the recording holds no starting profile, so a changed profile also changes the run";
  if (startProfile != recorded.profile)
    return line + "the starting profile differs from the recorded one";
  return line + "it started from the recorded profile, so the game itself plays differently";
}

bool recordedProfileReadable(const Recording& recorded) {
  PlayerData p = defaultPlayerData();
  // A recording without a profile counts as readable, so its hash is still compared. p merely
  // receives the parse and is dropped.
  return recorded.profile.empty() || playerDataFromJson(recorded.profile, p);
}

}  // namespace sky::app
