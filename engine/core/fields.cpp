/*
 * Builds numbered field names and keeps one stored copy of each distinct text, so callers can hold
 * plain pointers to it.
 */
#include "engine/core/fields.h"

#include <set>

namespace sky {

const char* numberedName(std::string_view prefix, int k, std::string_view suffix, int width) {
  // Set nodes never move, so the names stay valid for the whole run.
  static std::set<std::string, std::less<>> names;
  char digits[16];
  int n = std::snprintf(digits, sizeof digits, "%0*d", width, k);
  char buf[256];
  const size_t len = prefix.size() + static_cast<size_t>(n) + suffix.size();
  // Shorter names are joined on the stack: "PP", 1, "_LV" at width 2 gives the 7 characters
  // "PP01_LV". Longer ones build a string on every call, yet still resolve to the one stored copy.
  if (len < sizeof buf) {
    std::string_view::size_type at = 0;
    prefix.copy(buf, prefix.size());
    at += prefix.size();
    std::string_view(digits, static_cast<size_t>(n)).copy(buf + at, static_cast<size_t>(n));
    at += static_cast<size_t>(n);
    suffix.copy(buf + at, suffix.size());
    if (auto it = names.find(std::string_view(buf, len)); it != names.end()) return it->c_str();
  }
  std::string name =
      std::string(prefix) + std::string(digits, static_cast<size_t>(n)) + std::string(suffix);
  return names.insert(std::move(name)).first->c_str();
}

}  // namespace sky
