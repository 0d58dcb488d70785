// Fuzz target: the profile decoder. Whatever the text, decoding must not crash, and a record it
// accepts must survive its own save text unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/core/player_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  PlayerData p = defaultPlayerData();
  std::vector<std::string> warnings;
  if (!playerDataFromJson(text, p, nullptr, &warnings)) return 0;
  if (p.marker != kProfileMarker || p.coin < 0 || p.starTotal < 0 || p.starTotal > kMaxCounter)
    std::abort();
  PlayerData again = defaultPlayerData();
  if (!playerDataFromJson(playerDataToJson(p), again) || !(again == p)) std::abort();
  return 0;
}
