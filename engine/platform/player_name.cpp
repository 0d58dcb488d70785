#include "engine/platform/player_name.h"

namespace sky {

std::string cleanPlayerName(std::string_view name) {
  std::string clean;
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean += c;
  // Cut at a character boundary (UTF-8 continuation bytes are 10xxxxxx).
  size_t chars = 0, cut = clean.size();
  for (size_t i = 0; i < clean.size(); ++i)
    if ((static_cast<unsigned char>(clean[i]) & 0xC0) != 0x80 && ++chars > kMaxPlayerNameChars) {
      cut = i;
      break;
    }
  clean.resize(cut);
  return clean;
}

}  // namespace sky
