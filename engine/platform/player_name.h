// The cleaning of a player's name, shared by the game and the server: what a board shows of it.
#pragma once

#include <string>
#include <string_view>

namespace sky {

/// Characters a player's name keeps at most.
inline constexpr size_t kMaxPlayerNameChars = 32;

/// `name` with control characters (and DEL) dropped, cut to 32 characters at a character
/// boundary (UTF-8 stays whole). May be empty: the caller chooses the fallback.
std::string cleanPlayerName(std::string_view name);

}  // namespace sky
