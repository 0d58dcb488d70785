/*
 * Reads one text file's JSON into the shared text table, reporting problems as it goes instead of
 * stopping at the first. A wrong outer shape ends the reading; after that each key is handled
 * alone. The caller passes the same table and origin map for all files, which is how a key
 * repeated across files is found.
 */
#include "engine/content/texts.h"

#include <algorithm>

namespace sky::content {

namespace {

// Keys are lower-case words joined by '.', '_' or '-' ("result.coin", "lobby.start_button").
bool wellFormedKey(std::string_view key) {
  // all_of is true for an empty range, so the empty key needs its own test.
  if (key.empty()) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
  });
}

// The index is also the language's place in TextTable::Texts; -1 marks an unknown code.
int languageIndex(std::string_view code) {
  for (int i = 0; i < kLanguageCount; ++i)
    if (kLanguageCodes[static_cast<size_t>(i)] == code) return i;
  return -1;
}

// Three codes a, b and c would read "a", "b" and "c": the last is joined by "and", the earlier
// ones by commas.
std::string codeList() {
  std::string out;
  for (int i = 0; i < kLanguageCount; ++i) {
    if (i) out += i + 1 == kLanguageCount ? " and " : ", ";
    out += "\"" + std::string(kLanguageCodes[static_cast<size_t>(i)]) + "\"";
  }
  return out;
}

}  // namespace

void readTextFile(const std::string& file, const Json& doc, TextTable& table,
                  std::map<std::string, std::string, std::less<>>& origin, Diagnostics& diag) {
  if (!doc.is_object()) {
    diag.add(file, "", "", "a text file is a JSON object with \"texts\"");
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "texts") diag.add(file, "", it.key(), "unknown key of a text file");
  auto texts = doc.find("texts");
  if (texts == doc.end() || !texts->is_object()) {
    diag.add(file, "", "texts", "expected an object of key -> texts by language");
    return;
  }
  for (auto it = texts->begin(); it != texts->end(); ++it) {
    const std::string& key = it.key();
    if (!wellFormedKey(key)) {
      diag.add(file, key, "",
               "a text key is lower-case letters, digits and '.', '_' or '-' (e.g. "
               "\"result.coin\")");
      continue;
    }
    // The first text read for a key stays; the repeated one is dropped whole.
    if (auto seen = origin.find(key); seen != origin.end()) {
      diag.add(file, key, "", "duplicate text key (also in " + seen->second + ")");
      continue;
    }
    // The key is claimed before its value is examined, so a repeat is reported even when the first
    // one was malformed.
    origin.emplace(key, file);
    TextTable::Texts values;
    if (!it->is_object()) {
      diag.add(file, key, "",
               "expected an object of language -> text (" + codeList() + "), got " + describe(*it));
      // Stored with every language empty, so that the key itself exists for scenes that name it.
      table.set(key, values);
      continue;
    }
    for (auto lang = it->begin(); lang != it->end(); ++lang) {
      const int i = languageIndex(lang.key());
      if (i < 0) {
        diag.add(file, key, lang.key(), "unknown language; the languages are " + codeList());
      } else if (!lang->is_string()) {
        diag.add(file, key, lang.key(), "expected a text, got " + describe(*lang));
      } else {
        values[static_cast<size_t>(i)] = lang->get<std::string>();
      }
    }
    // A missing or empty text counts as having no slot, so it also triggers the message below when
    // another language has one.
    bool anySlot = false, allSlots = true;
    for (int i = 0; i < kLanguageCount; ++i) {
      const std::string& v = values[static_cast<size_t>(i)];
      const std::string code(kLanguageCodes[static_cast<size_t>(i)]);
      // The is_string test keeps a value of the wrong type, already reported above, from being
      // called empty as well.
      if (!it->contains(code))
        diag.add(file, key, code, "missing text in this language");
      else if (v.empty() && (*it)[code].is_string())
        diag.add(file, key, code, "empty text");
      const bool slot = v.find(kTextSlot) != std::string::npos;
      anySlot |= slot;
      allSlots &= slot;
    }
    if (anySlot && !allSlots)
      diag.add(file, key, "",
               "\"{0}\" (the display's own text) must appear in every language or in none");
    table.set(key, std::move(values));
  }
}

}  // namespace sky::content
