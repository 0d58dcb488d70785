/*
 * Converts between text and saved-game bytes one for one, without checking the encoding, and names
 * statuses for the log.
 */
#include "engine/platform/game_services.h"

namespace sky {

Bytes bytesOf(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

std::string textOf(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

const char* statusName(SavedGameStatus s) {
  switch (s) {
    case SavedGameStatus::Success:
      return "success";
    case SavedGameStatus::Timeout:
      return "timed out";
    case SavedGameStatus::Network:
      return "no network";
    case SavedGameStatus::Authentication:
      return "not signed in";
    case SavedGameStatus::BadInput:
      return "bad input";
    case SavedGameStatus::Internal:
      return "refused";
  }
  // Reached only by a value outside the enumeration; a newly added status needs its own case
  // above.
  return "unknown";
}

}  // namespace sky
