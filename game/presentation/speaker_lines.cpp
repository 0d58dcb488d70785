#include "game/presentation/speaker_lines.h"

#include <array>

std::string clearLineKey(int face, int stage) {
  static constexpr std::array<const char*, 3> kSpeakers = {"girl", "king", "queen"};
  const char* speaker = face >= 0 && face < 3 ? kSpeakers[static_cast<size_t>(face)] : kSpeakers[0];
  // The stage scenes give the portraits in turn (stage number modulo 3), so the third of the
  // stage number is what moves on from one of a speaker's stages to the next.
  const int line = (stage < 0 ? 0 : stage / 3) % kClearLinesPerSpeaker + 1;
  return std::string("story.result.") + speaker + "." + std::to_string(line);
}
