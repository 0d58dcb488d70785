/*
 * Copies a key's text for each language from the world's table into strings owned by the caller.
 */
#include "game/core/language_texts.h"

#include "engine/core/world.h"

bool fillLanguageTexts(const sky::World& world, std::string_view key, const LanguageTexts& texts) {
  const sky::TextTable& table = world.texts();
  if (!table.has(key)) return false;
  // A language without a text keeps the caller's string.
  for (int l = 0; l < sky::kLanguageCount; ++l)
    if (const std::string* t = table.find(key, l)) *texts[static_cast<size_t>(l)] = *t;
  return true;
}
