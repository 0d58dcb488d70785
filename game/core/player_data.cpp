#include "game/core/player_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/portable.h"  // floating-point to_chars/from_chars where the library lacks them
#include "engine/platform/bounded_input.h"

namespace {

using Json = nlohmann::ordered_json;

/// Names and members of the record, in declaration order: the one list that writing and reading
/// walk. `Marker` is PHO, which must hold the profile marker; `Level` marks the craft levels and
/// `Counter` and `Coins` the counters, which are clamped on reading.
enum class Kind { Marker, Int, Level, Counter, Float, Coins, Text, Array };

struct FieldEntry {
  const char* name;
  Kind kind;
  int32_t PlayerData::*i = nullptr;
  float PlayerData::*f = nullptr;
  std::string PlayerData::*s = nullptr;
  std::vector<int32_t> PlayerData::*a = nullptr;
};

constexpr FieldEntry markerField(const char* n, int32_t PlayerData::*m) {
  return {n, Kind::Marker, m};
}
constexpr FieldEntry counterField(const char* n, int32_t PlayerData::*m) {
  return {n, Kind::Counter, m};
}
constexpr FieldEntry coinsField(const char* n, float PlayerData::*m) {
  return {n, Kind::Coins, nullptr, m};
}
constexpr FieldEntry intField(const char* n, int32_t PlayerData::*m) {
  return {n, Kind::Int, m};
}
constexpr FieldEntry levelField(const char* n, int32_t PlayerData::*m) {
  return {n, Kind::Level, m};
}
constexpr FieldEntry floatField(const char* n, float PlayerData::*m) {
  return {n, Kind::Float, nullptr, m};
}
constexpr FieldEntry textField(const char* n, std::string PlayerData::*m) {
  return {n, Kind::Text, nullptr, nullptr, m};
}
constexpr FieldEntry arrayField(const char* n, std::vector<int32_t> PlayerData::*m) {
  return {n, Kind::Array, nullptr, nullptr, nullptr, m};
}

#define MARKER_F(n) markerField(#n, &PlayerData::n)
#define COUNTER_F(n) counterField(#n, &PlayerData::n)
#define COINS_F(n) coinsField(#n, &PlayerData::n)
#define INT_F(n) intField(#n, &PlayerData::n)
#define LEVEL_F(n) levelField(#n, &PlayerData::n)
#define FLOAT_F(n) floatField(#n, &PlayerData::n)
#define TEXT_F(n) textField(#n, &PlayerData::n)
#define ARRAY_F(n) arrayField(#n, &PlayerData::n)

const FieldEntry kFields[] = {
    MARKER_F(PHO),
    COINS_F(coin),
    COUNTER_F(TOTAL_SCORE),
    LEVEL_F(PP01_LV),
    LEVEL_F(PP02_LV),
    LEVEL_F(PP03_LV),
    LEVEL_F(PP04_LV),
    LEVEL_F(PP05_LV),
    LEVEL_F(PP06_LV),
    LEVEL_F(PP07_LV),
    LEVEL_F(PP08_LV),
    LEVEL_F(PP09_LV),
    LEVEL_F(PP10_LV),
    LEVEL_F(PP11_LV),
    LEVEL_F(MINI_PP01_LV),
    LEVEL_F(MINI_PP02_LV),
    LEVEL_F(MINI_PP03_LV),
    LEVEL_F(MINI_PP04_LV),
    LEVEL_F(MINI_PP05_LV),
    LEVEL_F(MINI_PP06_LV),
    LEVEL_F(MINI_PP07_LV),
    LEVEL_F(MINI_PP08_LV),
    LEVEL_F(MINI_PP09_LV),
    LEVEL_F(MINI_PP10_LV),
    LEVEL_F(MINI_PP11_LV),
    INT_F(PP_NUMBER),
    INT_F(MINI_PP_NUMBER),
    TEXT_F(ST_NUMBER_d),
    COUNTER_F(FINAL_ST_NUM),
    COUNTER_F(FINAL_NUM),
    FLOAT_F(PP_ENERGY),
    ARRAY_F(ST_CLEAR_1_NUMBER),
    ARRAY_F(ST_CLEAR_2_NUMBER),
    ARRAY_F(ST_CLEAR_3_NUMBER),
    ARRAY_F(ST_CLEAR_4_NUMBER),
    ARRAY_F(H_ST_CLEAR_1_NUMBER),
    ARRAY_F(H_ST_CLEAR_2_NUMBER),
    ARRAY_F(H_ST_CLEAR_3_NUMBER),
    ARRAY_F(H_ST_CLEAR_4_NUMBER),
    COUNTER_F(STAR_TOTAL),
    INT_F(LANGUAGE),
    INT_F(Stage_difficulty),
};

#undef MARKER_F
#undef COUNTER_F
#undef COINS_F
#undef INT_F
#undef LEVEL_F
#undef FLOAT_F
#undef TEXT_F
#undef ARRAY_F

/// A float as the double with the same shortest decimal text, so that 0.1f is written "0.1".
double shortestDouble(float f) {
  if (!std::isfinite(f)) return 0.0;
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
  if (ec != std::errc()) return static_cast<double>(f);
  *end = '\0';
  return std::strtod(buf, nullptr);
}

/// An integer from a JSON number with or without a fraction (truncated, clamped to 32 bits).
bool toInt(const Json& j, int32_t& out) {
  if (j.is_number_integer()) {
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
  out = static_cast<float>(std::clamp(d, -kMax, kMax));
  return true;
}

void warn(std::vector<std::string>* warnings, const char* key, std::string_view what) {
  if (warnings) warnings->push_back(std::string("save: key \"") + key + "\" " + std::string(what));
}

}  // namespace

std::vector<int32_t>* PlayerData::starArray(int k, bool hard) {
  return const_cast<std::vector<int32_t>*>(std::as_const(*this).starArray(k, hard));
}

const std::vector<int32_t>* PlayerData::starArray(int k, bool hard) const {
  switch (k) {
    case 1:
      return hard ? &H_ST_CLEAR_1_NUMBER : &ST_CLEAR_1_NUMBER;
    case 2:
      return hard ? &H_ST_CLEAR_2_NUMBER : &ST_CLEAR_2_NUMBER;
    case 3:
      return hard ? &H_ST_CLEAR_3_NUMBER : &ST_CLEAR_3_NUMBER;
    case 4:
      return hard ? &H_ST_CLEAR_4_NUMBER : &ST_CLEAR_4_NUMBER;
    default:
      return nullptr;
  }
}

int32_t* PlayerData::craftLevel(int n) {
  int32_t* levels[] = {&PP01_LV, &PP02_LV, &PP03_LV, &PP04_LV, &PP05_LV, &PP06_LV,
                       &PP07_LV, &PP08_LV, &PP09_LV, &PP10_LV, &PP11_LV};
  return n >= 1 && n <= 11 ? levels[n - 1] : nullptr;
}

int32_t* PlayerData::miniCraftLevel(int n) {
  int32_t* levels[] = {&MINI_PP01_LV, &MINI_PP02_LV, &MINI_PP03_LV, &MINI_PP04_LV,
                       &MINI_PP05_LV, &MINI_PP06_LV, &MINI_PP07_LV, &MINI_PP08_LV,
                       &MINI_PP09_LV, &MINI_PP10_LV, &MINI_PP11_LV};
  return n >= 1 && n <= 11 ? levels[n - 1] : nullptr;
}

PlayerData defaultPlayerData() {
  PlayerData p;
  p.coin = 400;
  p.PP02_LV = 2;
  return p;
}

std::string playerDataToJson(const PlayerData& record) {
  Json j = Json::object();
  for (const FieldEntry& e : kFields) {
    switch (e.kind) {
      case Kind::Marker:
      case Kind::Int:
      case Kind::Level:
        j[e.name] = record.*e.i;
        break;
      case Kind::Counter:
        // Written within the range a read accepts, so the file says what the next start shows.
        j[e.name] = std::clamp(record.*e.i, 0, kMaxCounter);
        break;
      case Kind::Float:
      case Kind::Coins:
        j[e.name] = shortestDouble(record.*e.f);
        break;
      case Kind::Text:
        j[e.name] = record.*e.s;
        break;
      case Kind::Array:
        j[e.name] = record.*e.a;
        break;
    }
  }
  // NOTE: invalid UTF-8 in a text (a hand-edited file) is replaced rather than thrown on.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool playerDataFromJson(std::string_view text, PlayerData& out, std::string* error,
                        std::vector<std::string>* warnings) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (text.size() > kMaxProfileBytes)
    return fail("longer than " + std::to_string(kMaxProfileBytes) + " bytes");
  if (size_t at = sky::jsonTooDeepAt(text, kMaxProfileDepth); at != std::string_view::npos)
    return fail("nested more than " + std::to_string(kMaxProfileDepth) + " deep at byte " +
                std::to_string(at));
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return fail(text.empty() ? "empty" : "not valid JSON text");
  if (!j.is_object()) return fail("not a JSON object");
  // Another program's JSON, or a record of another game, is not ours to overwrite.
  auto marker = j.find("PHO");
  int32_t pho = 0;
  if (marker == j.end() || !toInt(*marker, pho))
    return fail("not this game's profile (no profile marker PHO)");
  if (pho != kProfileMarker)
    return fail("not this game's profile (PHO is " + marker->dump() + ", not " +
                std::to_string(kProfileMarker) + ")");
  PlayerData p = out;
  for (const FieldEntry& e : kFields) {
    auto it = j.find(e.name);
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
        if (e.kind != Kind::Int && (x < 0 || x > top)) {
          warn(warnings, e.name, "is outside 0 .. " + std::to_string(top) + "; clamped");
          x = std::clamp(x, 0, top);
        }
        p.*e.i = x;
        break;
      }
      case Kind::Float:
      case Kind::Coins: {
        float x = 0;
        if (!toFloat(v, x)) {
          warn(warnings, e.name, "is not a number; kept");
          break;
        }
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
        std::vector<int32_t>& a = p.*e.a;
        size_t n = std::min(v.size(), static_cast<size_t>(kStageTableMaxLength));
        if (v.size() > n) warn(warnings, e.name, "is longer than 1024 entries; cut");
        a.assign(std::max(n, static_cast<size_t>(kStageTableLength)), 0);
        for (size_t i = 0; i < n; ++i)
          if (!toInt(v[i], a[i])) {
            a[i] = 0;
            warn(warnings, e.name, "has an entry that is not a number; read as 0");
          }
        break;
      }
    }
  }
  out = std::move(p);
  return true;
}
