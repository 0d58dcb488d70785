#include "game/services/overlay_screens.h"

#include "engine/core/world.h"

// The overlays themselves come with their templates; until then nothing is shown.
void OverlayScreens::showScores(std::string_view, const std::vector<sky::LeaderboardScore>&,
                                std::string_view) {}

void OverlayScreens::showAchievements(const std::vector<sky::AchievementState>&) {}

bool OverlayScreens::showAdCard(sky::AdKind, std::function<void()>, std::function<void()>) {
  return false;
}
