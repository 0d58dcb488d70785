/*
 * Keeps the best times as one map per mode and moves them to and from a JSON text in the data
 * folder. usableTime guards both ways in, offer for a new time and modeFromJson for a stored one,
 * so a table filled through them holds only finite times above zero and below a day. A caller
 * loads first and saves only if writable came back true, since an empty table may stand for a file
 * that could not be read.
 */
#include "game/run/practice_times.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace {

using Json = nlohmann::json;

/// Longest time a table keeps: a fight flown for a day is not a time worth keeping.
constexpr double kLongestTime = 24 * 60 * 60;

// The upper bound is exclusive: 86399.5 passes and 86400 does not. NaN and infinity fail the first
// test.
bool usableTime(double seconds) {
  return std::isfinite(seconds) && seconds > 0 && seconds < kLongestTime;
}

Json modeToJson(const std::map<int, double>& times) {
  Json out = Json::object();
  for (const auto& [stage, seconds] : times) out[std::to_string(stage)] = seconds;
  return out;
}

void modeFromJson(const Json& in, const char* mode, std::map<int, double>& out,
                  std::string* warnings) {
  auto warn = [&](const std::string& line) {
    if (warnings) *warnings += (warnings->empty() ? "" : "; ") + line;
  };
  for (auto it = in.begin(); it != in.end(); ++it) {
    int stage = 0;
    const std::string& key = it.key();
    // from_chars stops at the first character it cannot use, so the end test is what refuses "7a";
    // "-3" parses but fails stage > 0, and a number too large for int sets ec.
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), stage);
    const bool stageOk = ec == std::errc() && end == key.data() + key.size() && stage > 0;
    // is_number has to come before get<double>, which throws on a string or null.
    if (!stageOk || !it->is_number() || !usableTime(it->get<double>())) {
      warn(std::string(mode) + " \"" + key + "\": " + it->dump() + " skipped");
      continue;
    }
    out[stage] = it->get<double>();
  }
}

}  // namespace

std::optional<double> PracticeTimes::best(int stage, bool hardMode) const {
  const std::map<int, double>& times = hardMode ? hard : normal;
  auto it = times.find(stage);
  if (it == times.end()) return std::nullopt;
  return it->second;
}

bool PracticeTimes::offer(int stage, bool hardMode, double seconds) {
  if (stage <= 0 || !usableTime(seconds)) return false;
  std::map<int, double>& times = hardMode ? hard : normal;
  auto it = times.find(stage);
  // A tie is no record: with 41.25 kept, 41.25 is refused and 41.2 replaces it.
  if (it != times.end() && it->second <= seconds) return false;
  times[stage] = seconds;
  return true;
}

std::string practiceTimesToJson(const PracticeTimes& times) {
  return Json{{"normal", modeToJson(times.normal)}, {"hard", modeToJson(times.hard)}}.dump();
}

bool practiceTimesFromJson(std::string_view text, PracticeTimes& out, std::string& error,
                           std::string* warnings) {
  // The false turns off parse exceptions, so broken text comes back as a discarded value.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // Both modes are read into a local first, so an error in the second leaves out untouched;
  // loadPracticeTimes relies on this to return an empty table after a failure.
  PracticeTimes read;
  for (const char* mode : {"normal", "hard"}) {
    auto it = doc.find(mode);
    if (it == doc.end()) continue;
    if (!it->is_object()) {
      error = std::string("\"") + mode + "\" is not an object of stage -> seconds";
      return false;
    }
    modeFromJson(*it, mode, mode[0] == 'h' ? read.hard : read.normal, warnings);
  }
  out = std::move(read);
  return true;
}

PracticeTimes loadPracticeTimes(sky::World& world, bool* writable) {
  if (writable) *writable = true;
  sky::Storage& storage = world.platform().storage();
  PracticeTimes times;
  if (!storage.exists(kPracticeFileName)) return times;
  std::string error;
  sky::ReadFailure failure = sky::ReadFailure::None;
  std::optional<std::string> text =
      storage.read(kPracticeFileName, &error, kMaxPracticeBytes, &failure);
  // Only this failure leaves the file in place at once; another failed read goes on to keepAside,
  // like text that does not parse.
  if (!text && failure == sky::ReadFailure::Unreadable) {
    if (writable) *writable = false;
    world.log(std::string("practice: \"") + kPracticeFileName + "\" cannot be read (" + error +
              "); it is left as it is and no practice time replaces it");
    return times;
  }
  std::string warnings;
  if (text && practiceTimesFromJson(*text, times, error, &warnings)) {
    if (!warnings.empty())
      world.log(std::string("practice: ") + kPracticeFileName + ": " + warnings);
    return times;
  }
  const std::string aside = storage.keepAside(kPracticeFileName);
  if (aside.empty()) {
    if (writable) *writable = false;
    world.log(std::string("practice: \"") + kPracticeFileName + "\" is not a practice table (" +
              error + ") and could not be kept aside; it is not saved over");
  } else {
    world.log(std::string("practice: \"") + kPracticeFileName + "\" is not a practice table (" +
              error + "); kept aside as \"" + aside + "\"; practice times start afresh");
  }
  return times;
}

bool savePracticeTimes(sky::World& world, const PracticeTimes& times) {
  std::string error;
  if (!world.platform().storage().write(kPracticeFileName, practiceTimesToJson(times), &error)) {
    world.log(std::string("practice: writing \"") + kPracticeFileName + "\" failed (" + error +
              "); the previous file is kept");
    return false;
  }
  return true;
}

std::string formatPracticeTime(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // Rounding to whole hundredths before the split lets a carry reach the minutes: 59.996 gives
  // 6000, shown as 1:00.00 and not 60.00.
  const long long hundredths = std::llround(seconds * 100);
  const long long minutes = hundredths / 6000;
  const long long rest = hundredths % 6000;
  char buf[32];
  if (minutes > 0)
    std::snprintf(buf, sizeof buf, "%lld:%02lld.%02lld", minutes, rest / 100, rest % 100);
  else
    std::snprintf(buf, sizeof buf, "%lld.%02lld", rest / 100, rest % 100);
  return buf;
}
