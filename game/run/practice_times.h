// The boss practice's best times: the fastest fall of each stage's boss, per mode, in the small
// file "practice.json" beside the profile. The profile itself never holds them, so saves from
// before practice existed load unchanged and a broken practice file can cost no progress.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sky {
class World;
}

/// Name of the practice file in the data folder.
inline constexpr const char* kPracticeFileName = "practice.json";
/// Longest practice file that is read (one entry per stage and mode is a few KB).
inline constexpr size_t kMaxPracticeBytes = 64 * 1024;

/// Best practice times in game seconds, by stage number, in normal and hard mode.
struct PracticeTimes {
  std::map<int, double> normal;
  std::map<int, double> hard;

  /// The best time of `stage` in a mode, or nothing when it was never practised to the end.
  std::optional<double> best(int stage, bool hardMode) const;
  /// Records `seconds` when it beats the best time (or there is none); true when it did.
  bool offer(int stage, bool hardMode, double seconds);

  bool operator==(const PracticeTimes&) const = default;
};

/// The file's text: {"normal": {"7": 41.25}, "hard": {}}.
std::string practiceTimesToJson(const PracticeTimes& times);
/// Reads the file's text; false (with `error`) when it is not such a text. Entries that are not a
/// stage number with a positive, finite time are skipped and named in `warnings`.
bool practiceTimesFromJson(std::string_view text, PracticeTimes& out, std::string& error,
                           std::string* warnings = nullptr);

/// Reads the practice file of the world's data folder. A missing file is an empty table; a file
/// that is not a practice table is kept aside ("practice.json.corrupt-…") and logged, and the table
/// starts empty; a file that cannot be read right now is left alone and `writable` says false so
/// that no save replaces it.
PracticeTimes loadPracticeTimes(sky::World& world, bool* writable = nullptr);
/// Writes the table with the data folder's atomic write (as the profile is saved); false, with a
/// log line, when it could not be written (the old file stays).
bool savePracticeTimes(sky::World& world, const PracticeTimes& times);

/// A time as the panels show it: "42.37" below a minute, "1:02.37" from there on.
std::string formatPracticeTime(double seconds);
