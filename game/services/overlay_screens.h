// The screens of the local back ends drawn as overlays of the game: the advertisement card and
// the leaderboard and achievement lists. Each is a copy of a template ("SERVICES_AD_CARD",
// "SERVICES_BOARD") placed in the running scene in front of its main camera. Its backdrop takes
// the touches of the interface layer behind it, and a volume just in front of the camera those
// meant for the buttons of the stage; without the template nothing is shown.
#pragma once

#include "engine/core/math.h"
#include "engine/platform/game_services.h"
#include "engine/platform/local_ads.h"

namespace sky {
class World;
class GameObject;
}  // namespace sky

/// Template of the advertisement card.
inline constexpr const char* kAdCardTemplate = "SERVICES_AD_CARD";
/// Template of the leaderboard and achievement lists.
inline constexpr const char* kBoardTemplate = "SERVICES_BOARD";

/// Shows the local back ends' screens in a world.
class OverlayScreens : public sky::ServiceScreens, public sky::AdScreens {
 public:
  explicit OverlayScreens(sky::World& world) : world_(world) {}

  void showScores(std::string_view board, const std::vector<sky::LeaderboardScore>& rows,
                  std::string_view playerId) override;
  void showAchievements(const std::vector<sky::AchievementState>& achievements) override;
  void showOffline(bool achievements) override;
  bool showAdCard(sky::AdKind kind, std::function<void()> watched,
                  std::function<void()> closed) override;

 private:
  /// A copy of `templateName` in front of the main camera, or nullptr.
  sky::GameObject* place(const char* templateName);
  sky::World& world_;
};

/// Puts an overlay in front of the scene's main camera (it then goes with the scene) with the
/// volume that takes the touches meant for the stage behind it.
void placeOverlay(sky::World& world, sky::GameObject& overlay);
