/*
 * Splits a locale tag into lower-case subtags and maps the first to a language number; only
 * Chinese looks at the rest. The list form skips tags that map to nothing and goes on to the next.
 */
#include "game/core/device_language.h"

#include <cctype>
#include <vector>

namespace {

constexpr int kKorean = 0, kEnglish = 1, kJapanese = 2, kSimplified = 3, kTraditional = 4;

// The subtags of a tag in lower case: "zh_Hant-TW.UTF-8@x" gives zh, hant, tw.
std::vector<std::string> subtags(std::string_view tag) {
  // An encoding or a modifier ends the tag.
  tag = tag.substr(0, tag.find_first_of(".@"));
  // Starts with one empty part, so even an empty tag leaves a front() to read.
  std::vector<std::string> parts(1);
  for (char c : tag) {
    if (c == '-' || c == '_') {
      parts.emplace_back();
    } else {
      parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return parts;
}

// The first deciding subtag wins: zh-Hans-HK stops at hans and gives 3, although hk alone would
// give 4.
int chineseScript(const std::vector<std::string>& parts) {
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return kTraditional;
    if (p == "hans") return kSimplified;
  }
  return kSimplified;
}

}  // namespace

std::optional<int> languageOfLocale(std::string_view tag) {
  const std::vector<std::string> parts = subtags(tag);
  const std::string& language = parts.front();
  if (language == "ko") return kKorean;
  if (language == "en") return kEnglish;
  if (language == "ja") return kJapanese;
  if (language == "zh") return chineseScript(parts);
  return std::nullopt;
}

std::optional<int> languageOfLocales(std::span<const std::string> preferred) {
  for (const std::string& tag : preferred)
    if (std::optional<int> l = languageOfLocale(tag)) return l;
  return std::nullopt;
}
