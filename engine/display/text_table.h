// The text table: every text a player reads, one key and five languages. Text displays refer to
// it by key; behaviours look texts up through it for the current language.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sky {

class World;

/// Number of languages every text is written in (the profile's LANGUAGE 0 .. 4).
inline constexpr int kLanguageCount = 5;
/// Language codes of the text files, in LANGUAGE order: Korean, English, Japanese, Simplified
/// Chinese, Traditional Chinese.
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageCodes{"ko", "en", "ja",
                                                                             "zh-Hans", "zh-Hant"};
/// The mark in a keyed text that the display's own text replaces ("STAGE {0}").
inline constexpr std::string_view kTextSlot = "{0}";

/// The language texts are shown in for a profile's LANGUAGE: 0 .. 4 as they are; anything else
/// (99: none chosen yet) shows the first language.
int textLanguage(int32_t profileLanguage);

/// Every text by key, each in the five languages.
class TextTable {
 public:
  using Texts = std::array<std::string, kLanguageCount>;

  /// Adds `key`, or replaces its texts.
  void set(std::string key, Texts texts);
  bool has(std::string_view key) const;
  /// The text of `key` in `language` (clamped through textLanguage), or nullptr when the table
  /// has no such key.
  const std::string* find(std::string_view key, int language) const;
  /// Number of keys.
  size_t size() const { return texts_.size(); }
  /// Every key, sorted.
  std::vector<std::string> keys() const;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Texts, Hash, std::equal_to<>> texts_;
};

/// `pattern` with every "{0}" replaced by `value`.
std::string fillTextSlot(std::string_view pattern, std::string_view value);

/// The text of `key` in the world's current language; the key itself when the table lacks it
/// (so a missing text shows up on screen instead of vanishing).
std::string localText(const World& world, std::string_view key);

}  // namespace sky
