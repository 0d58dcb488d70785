// The profile record and its one-line JSON text (the save file "save" and the cloud copy).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/stage_table.h"

/// The profile marker every record built by this game carries in `PHO` ("SKYF" in ASCII).
inline constexpr int32_t kProfileMarker = 0x534B5946;
/// Highest craft level a record may hold. Levels read from a file are clamped to 0 .. this value:
/// growth loops repeat once per level, and the next-level price overflows a float near level 625.
inline constexpr int32_t kMaxCraftLevel = 999;

/// Counters of the record (coins, total score, star total, stage numbers) read from a file are
/// clamped to 0 .. this value, so that the game's own additions stay far from overflow.
inline constexpr int32_t kMaxCounter = 1'000'000'000;
/// Longest profile text that is read (a record is about 2.6 KB).
inline constexpr size_t kMaxProfileBytes = 1 << 20;
/// Deepest nesting of arrays and objects in a profile text (a record nests 2 deep).
inline constexpr int kMaxProfileDepth = 32;

/// Main craft and wingmen that keep a level: numbers 1 .. 11.
inline constexpr int kCraftCount = 11;

/// Four star tables of kStageTableLength zeros.
inline std::array<std::vector<int32_t>, 4> emptyStarTables() {
  const std::vector<int32_t> zeros(kStageTableLength, 0);
  return {zeros, zeros, zeros, zeros};
}

/// The player's whole progress. Field order is the key order of the save file.
struct PlayerData {
  /// Profile marker (kProfileMarker in records built by the game).
  int32_t marker = kProfileMarker;
  /// Coin balance.
  float coin = 0;
  /// Sum of the coin scores of all runs, before the result conversion.
  int32_t totalScore = 0;
  /// Levels of main craft 1 .. 11 (element n − 1 is craft n), saved as "PP01_LV" … "PP11_LV".
  std::array<int32_t, kCraftCount> craftLevels{};
  /// Levels of wingman craft 1 .. 11, saved as "MINI_PP01_LV" … "MINI_PP11_LV".
  std::array<int32_t, kCraftCount> wingmanLevels{};
  /// Chosen main craft (1 .. 11, 99, 999; 0 counts as 1 where PP_NOMAR reads it).
  int32_t craftNumber = 0;
  /// Chosen wingman craft (1 .. 11; 0 counts as 1 where PP_NOMAR reads it).
  int32_t wingmanNumber = 0;
  /// Scene name of the chosen stage ("A_STAGE_" + number), empty for none.
  std::string chosenStage;
  /// Read by the lobby's start screen; nothing writes it.
  int32_t startScreenStage = 0;
  /// Highest stage number cleared, in either mode.
  int32_t highestCleared = 0;
  /// Kept in the file; unused.
  float unusedEnergy = 0;
  /// Star flags of normal mode, indexed by stage number (kStageTableLength entries or more):
  /// element k − 1 holds star k, saved as "ST_CLEAR_1_NUMBER" … "ST_CLEAR_4_NUMBER".
  std::array<std::vector<int32_t>, 4> normalStars = emptyStarTables();
  /// Star flags of hard mode, saved as "H_ST_CLEAR_1_NUMBER" … "H_ST_CLEAR_4_NUMBER".
  std::array<std::vector<int32_t>, 4> hardStars = emptyStarTables();
  /// Running star total.
  int32_t starTotal = 0;
  /// Language of texts 0 .. 4; 99 means none chosen yet.
  int32_t language = 0;
  /// 0 normal mode, 1 hard mode.
  int32_t difficulty = 0;

  /// Star array k (1 .. 4) of normal (`hard` false) or hard mode, or nullptr for another k.
  std::vector<int32_t>* starArray(int k, bool hard);
  const std::vector<int32_t>* starArray(int k, bool hard) const;
  /// Level field of main craft n (1 .. 11), or nullptr for another number.
  int32_t* craftLevel(int n);
  /// Level field of wingman craft n (1 .. 11), or nullptr for another number.
  int32_t* miniCraftLevel(int n);

  bool operator==(const PlayerData&) const = default;
};

/// The default record: a fresh PlayerData with `coin` 400 and craft 2 at level 2.
PlayerData defaultPlayerData();

/// One-line JSON text of the record, keys in declaration order.
std::string playerDataToJson(const PlayerData& record);

/// Reads a record from JSON text into `out`. The text must be one JSON object whose `PHO` is
/// kProfileMarker (anything else is not this game's profile). Keys the record does not declare are
/// ignored; a missing key or a value of the wrong kind keeps the value `out` already holds (so
/// start from the defaults); numbers with or without a fraction are accepted; star arrays shorter
/// than the stage count are padded with zeros; craft levels are clamped to 0 .. kMaxCraftLevel and
/// counters to 0 .. kMaxCounter. Returns false, leaving `out` untouched, when the text is not a
/// profile (also when it is longer than kMaxProfileBytes or nested deeper than kMaxProfileDepth);
/// `error` then says why. `warnings` (optional) collects one line per value that was not used as
/// it stood.
bool playerDataFromJson(std::string_view text, PlayerData& out, std::string* error = nullptr,
                        std::vector<std::string>* warnings = nullptr);
