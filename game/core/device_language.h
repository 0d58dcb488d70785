// The language a first start takes from the device: its preferred locales (SDL's on the desktop,
// navigator.languages in a browser) read as one of the game's five languages.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

/// The language (LANGUAGE 0 .. 4, the text table's order) of one locale tag, or nothing when the
/// tag names none of the five. Tags are read loosely, as systems write them: "ko", "en_US.UTF-8",
/// "ja-JP", "zh-Hant-TW", "zh_TW", "ZH-cn". Chinese is Traditional with the script Hant or the
/// regions TW, HK and MO, and Simplified otherwise (Hans, CN, SG, or no region at all).
std::optional<int> languageOfLocale(std::string_view tag);

/// The language of the most preferred locale that is one of the five, or nothing.
std::optional<int> languageOfLocales(std::span<const std::string> preferred);
