// Typed reads of the fields of stored JSON (the stores of the data folder, replies of a server):
// a field that is missing or of another type gives the default, never an exception or a read of
// a missing key.
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

namespace sky::json_fields {

/// A member of a JSON object, or null when it is missing or `v` is not an object.
inline const nlohmann::json& member(const nlohmann::json& v, const char* key) {
  static const nlohmann::json kNull;
  if (!v.is_object()) return kNull;
  auto it = v.find(key);
  return it == v.end() ? kNull : *it;
}

/// A whole number of the JSON value, when it is one that fits in T.
template <class T>
std::optional<T> whole(const nlohmann::json& v) {
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(u);
  }
  if (v.is_number_integer()) {
    auto i = v.get<int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
      if (i < 0) return std::nullopt;
    } else if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
               i > static_cast<int64_t>(std::numeric_limits<T>::max())) {
      return std::nullopt;
    }
    return static_cast<T>(i);
  }
  return std::nullopt;
}

/// The text of member `key`, or `fallback` when it is missing or not a text.
inline std::string text(const nlohmann::json& v, const char* key, std::string fallback = "") {
  const nlohmann::json& m = member(v, key);
  return m.is_string() ? m.get<std::string>() : fallback;
}

/// The whole number of member `key`, or `fallback` when it is missing, not whole or out of range.
template <class T>
T number(const nlohmann::json& v, const char* key, T fallback) {
  return whole<T>(member(v, key)).value_or(fallback);
}

}  // namespace sky::json_fields
