/*
 * Screens a profile's scene name down to a stage scene that can be loaded, then reads the number
 * back from the result; both steps cut at the same prefix.
 */
#include "game/core/stage_scene_name.h"

#include <cctype>
#include <charconv>

#include "engine/core/world.h"

namespace {
constexpr std::string_view kStagePrefix = "A_STAGE_";
}  // namespace

std::string checkedStageScene(const sky::World& world, std::string_view name,
                              std::string_view fallback) {
  // The strict > demands at least one character after the prefix, so a bare "A_STAGE_" falls back.
  bool ok =
      name.size() > kStagePrefix.size() && name.substr(0, kStagePrefix.size()) == kStagePrefix;
  for (size_t i = kStagePrefix.size(); ok && i < name.size(); ++i)
    ok = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
  if (ok && world.hasScene(name)) return std::string(name);
  return std::string(fallback);
}

std::optional<int> stageNumberOf(std::string_view checkedName) {
  if (checkedName.substr(0, kStagePrefix.size()) != kStagePrefix) return std::nullopt;
  std::string_view digits = checkedName.substr(kStagePrefix.size());
  int n = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // "A_STAGE_12b" parses 12 but leaves ptr short of the end; that, an empty tail and an int
  // overflow all give nullopt.
  if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
  return n;
}
