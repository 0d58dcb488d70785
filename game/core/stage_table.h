// Per-stage tables indexed directly by stage number, read and written through checked access.
// Game classes live in the global namespace, like the engine's scene data names them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Stages of the game (17 map pages of 7). Stage numbers run from 1 to kStageCount.
inline constexpr int kStageCount = 119;
/// Entries of every per-stage array: index n is stage n, so index 0 is unused.
inline constexpr int kStageTableLength = kStageCount + 1;
/// Longest per-stage array accepted from a file; longer ones are cut (guards memory on bad input).
inline constexpr int kStageTableMaxLength = 1024;

/// Entry `stage` of a per-stage table, or 0 when the stage lies outside it.
inline int32_t stageEntry(const std::vector<int32_t>& table, int stage) {
  if (stage < 0 || static_cast<size_t>(stage) >= table.size()) return 0;
  return table[static_cast<size_t>(stage)];
}

/// Text entry `stage` of a per-stage table, or an empty text when the stage lies outside it.
inline const std::string& stageEntry(const std::vector<std::string>& table, int stage) {
  static const std::string kEmpty;
  if (stage < 0 || static_cast<size_t>(stage) >= table.size()) return kEmpty;
  return table[static_cast<size_t>(stage)];
}

/// Sets entry `stage`; a stage outside the table is ignored. Returns whether it was written.
inline bool setStageEntry(std::vector<int32_t>& table, int stage, int32_t value) {
  if (stage < 0 || static_cast<size_t>(stage) >= table.size()) return false;
  table[static_cast<size_t>(stage)] = value;
  return true;
}

/// Pads a table with zeros (or empty texts) to at least kStageTableLength entries.
template <class T>
void padStageTable(std::vector<T>& table) {
  if (table.size() < static_cast<size_t>(kStageTableLength))
    table.resize(static_cast<size_t>(kStageTableLength));
}
