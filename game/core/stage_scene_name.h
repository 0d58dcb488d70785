// Checking a stage scene name that comes from the profile (a file or the cloud) before loading it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sky {
class World;
}

/// The first stage, where a profile names no stage or one that cannot be loaded.
inline constexpr const char* kFirstStageScene = "A_STAGE_1";

/// `name` when it is "A_STAGE_" followed by a stage number (digits only) of a scene the world can
/// build; otherwise `fallback`.
std::string checkedStageScene(const sky::World& world, std::string_view name,
                              std::string_view fallback = kFirstStageScene);

/// The stage number of a checked stage scene name ("A_STAGE_12" gives 12).
std::optional<int> stageNumberOf(std::string_view checkedName);
