/*
 * Keeps the texts of a key in one array indexed by language, and turns keys into strings to show.
 * Lookups pass the language through textLanguage, so an unknown setting cannot index outside the
 * array.
 */
#include "engine/display/text_table.h"

#include <algorithm>

#include "engine/core/world.h"

namespace sky {

int textLanguage(int32_t profileLanguage) {
  return profileLanguage >= 0 && profileLanguage < kLanguageCount ? profileLanguage : 0;
}

void TextTable::set(std::string key, Texts texts) {
  texts_.insert_or_assign(std::move(key), std::move(texts));
}

bool TextTable::has(std::string_view key) const {
  return texts_.find(key) != texts_.end();
}

const std::string* TextTable::find(std::string_view key, int language) const {
  auto it = texts_.find(key);
  if (it == texts_.end()) return nullptr;
  // Points into the table: a later set() of this key changes the string the caller holds.
  return &it->second[static_cast<size_t>(textLanguage(language))];
}

std::vector<std::string> TextTable::keys() const {
  std::vector<std::string> out;
  out.reserve(texts_.size());
  for (const auto& [k, v] : texts_) out.push_back(k);
  // The hash map's iteration order is unspecified; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

std::string fillTextSlot(std::string_view pattern, std::string_view value) {
  std::string out;
  out.reserve(pattern.size() + value.size());
  for (size_t i = 0; i < pattern.size();) {
    if (pattern.compare(i, kTextSlot.size(), kTextSlot) == 0) {
      out += value;
      // Skips the slot only, and `value` is not scanned, so a "{0}" inside it stays as written.
      i += kTextSlot.size();
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

std::string localText(const World& world, std::string_view key) {
  const std::string* t = world.texts().find(key, world.language());
  return t ? *t : std::string(key);
}

}  // namespace sky
