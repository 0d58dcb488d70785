/*
 * Converts the player's record to and from one line of JSON, driven by a single table of fields.
 * Each table entry pairs a key with a kind and a pointer to a member; writing and reading both
 * walk the table and switch on the kind, so a new field needs an entry in buildFields to be
 * stored. Reading rejects a text that is not a profile before it looks at the fields, then repairs
 * or skips single bad values with a warning. It works on a copy, so a rejected text changes
 * nothing for the caller.
 */
#include "game/core/player_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/fields.h"
#include "engine/core/portable.h"  // floating-point to_chars/from_chars where the library lacks them
#include "engine/platform/bounded_input.h"

namespace {

using Json = nlohmann::ordered_json;

/// Names and members of the record, in declaration order: the one list that writing and reading
/// walk. `Marker` is PHO, which must hold the profile marker; `Level` marks the craft levels and
/// `Counter` and `Coins` the counters, which are clamped on reading.
enum class Kind { Marker, Int, Level, Counter, Float, Coins, Text, Array };

// Exactly one of the member pointers is set in each entry, matching its kind. index counts from 0
// and is used just with levels and stars.
struct FieldEntry {
  const char* name;
  Kind kind;
  int32_t PlayerData::*i = nullptr;
  float PlayerData::*f = nullptr;
  std::string PlayerData::*s = nullptr;
  std::vector<int32_t> PlayerData::*a = nullptr;
  // An element of an array member: levels (Level) or star tables (Array).
  std::array<int32_t, kCraftCount> PlayerData::*levels = nullptr;
  std::array<std::vector<int32_t>, 4> PlayerData::*stars = nullptr;
  int index = 0;

  // A set levels pointer selects element index of that array; otherwise i is used and must be set,
  // since going through a null member pointer is undefined. Call it for Marker, Int, Level and
  // Counter entries.
  int32_t& intOf(PlayerData& p) const { return levels ? (p.*levels)[index] : p.*i; }
  int32_t intOf(const PlayerData& p) const { return levels ? (p.*levels)[index] : p.*i; }
  std::vector<int32_t>& arrayOf(PlayerData& p) const { return stars ? (p.*stars)[index] : p.*a; }
  const std::vector<int32_t>& arrayOf(const PlayerData& p) const {
    return stars ? (p.*stars)[index] : p.*a;
  }
};

FieldEntry intEntry(const char* n, Kind kind, int32_t PlayerData::*m) {
  FieldEntry e{n, kind};
  e.i = m;
  return e;
}
FieldEntry floatEntry(const char* n, Kind kind, float PlayerData::*m) {
  FieldEntry e{n, kind};
  e.f = m;
  return e;
}
FieldEntry textEntry(const char* n, std::string PlayerData::*m) {
  FieldEntry e{n, Kind::Text};
  e.s = m;
  return e;
}

/// The record's fields in the save file's key order.
std::vector<FieldEntry> buildFields() {
  // ordered_json keeps keys in insertion order, so the order of these calls is the order of keys
  // in the file.
  std::vector<FieldEntry> out;
  out.push_back(intEntry("PHO", Kind::Marker, &PlayerData::marker));
  out.push_back(floatEntry("coin", Kind::Coins, &PlayerData::coin));
  out.push_back(intEntry("TOTAL_SCORE", Kind::Counter, &PlayerData::totalScore));
  const std::pair<const char*, std::array<int32_t, kCraftCount> PlayerData::*> levels[] = {
      {"PP", &PlayerData::craftLevels}, {"MINI_PP", &PlayerData::wingmanLevels}};
  for (const auto& [prefix, member] : levels)
    for (int n = 1; n <= kCraftCount; ++n) {
      // The entry keeps the bare pointer, so the name has to outlive the list. For n = 2 the key
      // is "PP02_LV" and index is 1.
      FieldEntry e{sky::numberedName(prefix, n, "_LV", 2), Kind::Level};
      e.levels = member;
      e.index = n - 1;
      out.push_back(e);
    }
  out.push_back(intEntry("PP_NUMBER", Kind::Int, &PlayerData::craftNumber));
  out.push_back(intEntry("MINI_PP_NUMBER", Kind::Int, &PlayerData::wingmanNumber));
  out.push_back(textEntry("ST_NUMBER_d", &PlayerData::chosenStage));
  out.push_back(intEntry("FINAL_ST_NUM", Kind::Counter, &PlayerData::startScreenStage));
  out.push_back(intEntry("FINAL_NUM", Kind::Counter, &PlayerData::highestCleared));
  out.push_back(floatEntry("PP_ENERGY", Kind::Float, &PlayerData::unusedEnergy));
  const std::pair<const char*, std::array<std::vector<int32_t>, 4> PlayerData::*> stars[] = {
      {"ST_CLEAR_", &PlayerData::normalStars}, {"H_ST_CLEAR_", &PlayerData::hardStars}};
  for (const auto& [prefix, member] : stars)
    for (int k = 1; k <= 4; ++k) {
      FieldEntry e{sky::numberedName(prefix, k, "_NUMBER"), Kind::Array};
      e.stars = member;
      e.index = k - 1;
      out.push_back(e);
    }
  out.push_back(intEntry("STAR_TOTAL", Kind::Counter, &PlayerData::starTotal));
  out.push_back(intEntry("LANGUAGE", Kind::Int, &PlayerData::language));
  out.push_back(intEntry("Stage_difficulty", Kind::Int, &PlayerData::difficulty));
  return out;
}

const std::vector<FieldEntry>& fieldList() {
  // Built on the first call and shared by all later reads and writes.
  static const std::vector<FieldEntry> kFields = buildFields();
  return kFields;
}

/// A float as the double with the same shortest decimal text, so that 0.1f is written "0.1".
double shortestDouble(float f) {
  // JSON has no notation for infinity or NaN, so these are written as 0.
  if (!std::isfinite(f)) return 0.0;
  char buf[32];
  // One byte of the buffer is held back for the terminator that strtod needs.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
  if (ec != std::errc()) return static_cast<double>(f);
  *end = '\0';
  // A plain cast of 0.1f would give 0.10000000149011612; going through the text "0.1" gives the
  // double that prints as 0.1.
  return std::strtod(buf, nullptr);
}

/// An integer from a JSON number with or without a fraction (truncated, clamped to 32 bits).
bool toInt(const Json& j, int32_t& out) {
  if (j.is_number_integer()) {
    // Unsigned values are compared as uint64_t, because one above the int64_t maximum would not
    // fit the signed branch. 3000000000 becomes 2147483647.
    if (j.is_number_unsigned()) {
      uint64_t u = j.get<uint64_t>();
      out = u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                ? std::numeric_limits<int32_t>::max()
                : static_cast<int32_t>(u);
    } else {
      int64_t v = j.get<int64_t>();
      v = std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max());
      out = static_cast<int32_t>(v);
    }
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    if (!std::isfinite(d)) return false;
    // Clamping comes before the cast, since casting an out-of-range double to int32_t is
    // undefined. 12.9 gives 12 and -3.7 gives -3.
    d = std::clamp(std::trunc(d), static_cast<double>(std::numeric_limits<int32_t>::min()),
                   static_cast<double>(std::numeric_limits<int32_t>::max()));
    out = static_cast<int32_t>(d);
    return true;
  }
  return false;
}

bool toFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  if (!std::isfinite(d)) return false;
  constexpr double kMax = std::numeric_limits<float>::max();
  // Clamped first for the same reason as in toInt: a double beyond the float range has no defined
  // conversion.
  out = static_cast<float>(std::clamp(d, -kMax, kMax));
  return true;
}

void warn(std::vector<std::string>* warnings, const char* key, std::string_view what) {
  if (warnings) warnings->push_back(std::string("save: key \"") + key + "\" " + std::string(what));
}

}  // namespace

std::vector<int32_t>* PlayerData::starArray(int k, bool hard) {
  // Reuses the const overload so the range check exists once. Casting const away is allowed
  // because this object is not const here.
  return const_cast<std::vector<int32_t>*>(std::as_const(*this).starArray(k, hard));
}

const std::vector<int32_t>* PlayerData::starArray(int k, bool hard) const {
  if (k < 1 || k > 4) return nullptr;
  return &(hard ? hardStars : normalStars)[static_cast<size_t>(k - 1)];
}

int32_t* PlayerData::craftLevel(int n) {
  return n >= 1 && n <= kCraftCount ? &craftLevels[static_cast<size_t>(n - 1)] : nullptr;
}

int32_t* PlayerData::miniCraftLevel(int n) {
  return n >= 1 && n <= kCraftCount ? &wingmanLevels[static_cast<size_t>(n - 1)] : nullptr;
}

PlayerData defaultPlayerData() {
  PlayerData p;
  p.coin = 400;
  // Element 1 is craft 2, as craft n sits at n - 1.
  p.craftLevels[1] = 2;
  return p;
}

std::string playerDataToJson(const PlayerData& record) {
  Json j = Json::object();
  for (const FieldEntry& e : fieldList()) {
    switch (e.kind) {
      case Kind::Marker:
      case Kind::Int:
      case Kind::Level:
        j[e.name] = e.intOf(record);
        break;
      case Kind::Counter:
        // Written within the range a read accepts, so the file says what the next start shows.
        j[e.name] = std::clamp(e.intOf(record), 0, kMaxCounter);
        break;
      case Kind::Float:
      case Kind::Coins:
        j[e.name] = shortestDouble(record.*e.f);
        break;
      case Kind::Text:
        j[e.name] = record.*e.s;
        break;
      case Kind::Array:
        j[e.name] = e.arrayOf(record);
        break;
    }
  }
  // NOTE: invalid UTF-8 in a text (a hand-edited file) is replaced rather than thrown on.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool playerDataFromJson(std::string_view text, PlayerData& out, std::string* error,
                        std::vector<std::string>* warnings) {
  // Fills error when the caller passed one and returns false, so each rejection below is a single
  // return.
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (text.size() > kMaxProfileBytes)
    return fail("longer than " + std::to_string(kMaxProfileBytes) + " bytes");
  // Length and nesting are checked before parsing, so the parser does not get to work on a huge or
  // deeply nested text.
  if (size_t at = sky::jsonTooDeepAt(text, kMaxProfileDepth); at != std::string_view::npos)
    return fail("nested more than " + std::to_string(kMaxProfileDepth) + " deep at byte " +
                std::to_string(at));
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error comes back as a discarded value and has to be tested
  // before j is used.
  if (j.is_discarded()) return fail(text.empty() ? "empty" : "not valid JSON text");
  if (!j.is_object()) return fail("not a JSON object");
  // Another program's JSON, or a record of another game, is not ours to overwrite.
  auto marker = j.find("PHO");
  int32_t pho = 0;
  // toInt sets pho, which the next test compares; a missing or non-numeric marker stops here.
  if (marker == j.end() || !toInt(*marker, pho))
    return fail("not this game's profile (no profile marker PHO)");
  if (pho != kProfileMarker)
    return fail("not this game's profile (PHO is " + marker->dump() + ", not " +
                std::to_string(kProfileMarker) + ")");
  // Starts from what the caller already holds, which is how skipped keys keep their values.
  PlayerData p = out;
  for (const FieldEntry& e : fieldList()) {
    auto it = j.find(e.name);
    // A null value is treated like a missing key and gives no warning.
    if (it == j.end() || it->is_null()) continue;  // missing keys keep their value
    const Json& v = *it;
    switch (e.kind) {
      case Kind::Marker:
        break;  // checked above
      case Kind::Int:
      case Kind::Level:
      case Kind::Counter: {
        int32_t x = 0;
        if (!toInt(v, x)) {
          warn(warnings, e.name, "is not a number; kept");
          break;
        }
        const int32_t top = e.kind == Kind::Level ? kMaxCraftLevel : kMaxCounter;
        // A craft level of 1200 becomes 999 and a counter of -5 becomes 0. Kind::Int is not
        // limited, so a LANGUAGE of -1 is stored as it stands and code reading such fields cannot
        // assume a range.
        if (e.kind != Kind::Int && (x < 0 || x > top)) {
          warn(warnings, e.name, "is outside 0 .. " + std::to_string(top) + "; clamped");
          x = std::clamp(x, 0, top);
        }
        e.intOf(p) = x;
        break;
      }
      case Kind::Float:
      case Kind::Coins: {
        float x = 0;
        if (!toFloat(v, x)) {
          warn(warnings, e.name, "is not a number; kept");
          break;
        }
        // Coins share the counter limit; 1,000,000,000 is exact as a float, so a balance of 5e9
        // becomes exactly that. Kind::Float skips this test.
        if (e.kind == Kind::Coins && (x < 0 || x > static_cast<float>(kMaxCounter))) {
          warn(warnings, e.name, "is outside 0 .. " + std::to_string(kMaxCounter) + "; clamped");
          x = std::clamp(x, 0.f, static_cast<float>(kMaxCounter));
        }
        p.*e.f = x;
        break;
      }
      case Kind::Text:
        if (v.is_string())
          p.*e.s = v.get<std::string>();
        else
          warn(warnings, e.name, "is not a text; kept");
        break;
      case Kind::Array: {
        if (!v.is_array()) {
          warn(warnings, e.name, "is not an array; kept");
          break;
        }
        std::vector<int32_t>& a = e.arrayOf(p);
        size_t n = std::min(v.size(), static_cast<size_t>(kStageTableMaxLength));
        // The 1024 in the message is written by hand and has to follow kStageTableMaxLength.
        if (v.size() > n) warn(warnings, e.name, "is longer than 1024 entries; cut");
        // Replaces the old table instead of merging with it, and never makes it shorter than
        // kStageTableLength: a file array of 3 entries fills elements 0 .. 2 and the rest are 0.
        // Code that indexes by stage number relies on that length.
        a.assign(std::max(n, static_cast<size_t>(kStageTableLength)), 0);
        for (size_t i = 0; i < n; ++i)
          if (!toInt(v[i], a[i])) {
            a[i] = 0;
            // Added once per bad entry, so one array can give several warnings.
            warn(warnings, e.name, "has an entry that is not a number; read as 0");
          }
        break;
      }
    }
  }
  // The caller's record changes here, after the last point at which reading can fail.
  out = std::move(p);
  return true;
}
