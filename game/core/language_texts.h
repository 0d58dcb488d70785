// Filling the five per-language text fields of a behaviour (K_text, E_text, J_text, C_text,
// T_text and their kin) from one key of the text table, so that scenes name a key instead of
// writing the texts themselves.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/display/text_table.h"

namespace sky {
class World;
}

/// The five fields of one text, in LANGUAGE order (K, E, J, C, T).
using LanguageTexts = std::array<std::string*, sky::kLanguageCount>;

/// Sets the five texts from `key`; false (and the texts unchanged) when the world's text table
/// has no such key.
bool fillLanguageTexts(const sky::World& world, std::string_view key, const LanguageTexts& texts);
