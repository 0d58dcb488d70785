#include "game/services/overlay_screens.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/services/ad_overlay.h"
#include "game/services/board_overlay.h"
#include "game/services/game_manager.h"

namespace {
/// How many achievements the text table names ("services.achievement.1" ...).
constexpr int kNamedAchievements = 3;
}  // namespace

sky::GameObject* OverlayScreens::place(const char* templateName) {
  sky::Template* t = world_.findTemplate(templateName);
  if (!t) {
    world_.log(std::string("services: no template ") + templateName + "; nothing shown");
    return nullptr;
  }
  sky::GameObject* o = world_.spawn(*t, sky::Vec3(0), sky::Quat(1, 0, 0, 0));
  placeOverlay(world_, *o);
  return o;
}

void placeOverlay(sky::World& world, sky::GameObject& overlay) {
  // NOTE: the copy rides the main camera: its blocking volume ("BLOCKER", a child placed just in
  // front of the camera) stays between the camera and every button, and the overlay goes with
  // the scene when it is left.
  if (sky::Camera* cam = world.mainCamera()) overlay.setParent(&cam->object(), false);
}

void OverlayScreens::showScores(std::string_view, const std::vector<sky::LeaderboardScore>& rows,
                                std::string_view playerId) {
  if (sky::GameObject* o = place(kBoardTemplate))
    if (BoardOverlay* b = o->get<BoardOverlay>()) {
      b->showScores(rows, playerId);
      b->followRuns();
    }
}

void OverlayScreens::showAchievements(const std::vector<sky::AchievementState>& achievements) {
  sky::GameObject* o = place(kBoardTemplate);
  BoardOverlay* b = o ? o->get<BoardOverlay>() : nullptr;
  if (!b) return;
  // In the order the game lists them, each named by its place in that list.
  GameManager* gm = GameManager::instance(world_);
  auto indexOf = [&](const std::string& id) {
    for (int i = 0; gm && i < kNamedAchievements; ++i)
      if (gm->achievement(i) == id) return i;
    return kNamedAchievements;
  };
  std::vector<sky::AchievementState> list = achievements;
  std::stable_sort(list.begin(), list.end(),
                   [&](const auto& a, const auto& c) { return indexOf(a.id) < indexOf(c.id); });
  std::vector<std::string> keys;
  for (const sky::AchievementState& a : list) {
    const int i = indexOf(a.id);
    keys.push_back(i < kNamedAchievements ? "services.achievement." + std::to_string(i + 1) : "");
  }
  b->showAchievements(list, keys);
}

void OverlayScreens::showOffline(bool achievements) {
  if (sky::GameObject* o = place(kBoardTemplate))
    if (BoardOverlay* b = o->get<BoardOverlay>()) b->showOffline(achievements);
}

bool OverlayScreens::showAdCard(sky::AdKind kind, std::function<void()> watched,
                                std::function<void()> closed) {
  sky::GameObject* o = place(kAdCardTemplate);
  AdOverlay* card = o ? o->get<AdOverlay>() : nullptr;
  if (!card) {
    if (o) world_.destroy(o);
    return false;
  }
  card->begin(kind, std::move(watched), std::move(closed));
  return true;
}
