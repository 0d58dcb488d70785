#include "game/lobby/stage_pages.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/core/stage_scene_name.h"
#include "game/lobby/lobby_touch.h"
#include "game/lobby/stage_choice.h"

namespace {
// Longest page list a scene may declare.
constexpr int kMaxPages = 1024;
}  // namespace

int mapPageOfStage(int n) {
  return n <= 0 ? 0 : (n - 1) / kStagesPerPage;
}

int rememberedStageNumber(std::string_view sceneName) {
  if (sceneName.empty()) sceneName = kFirstStageScene;
  return stageNumberOf(sceneName).value_or(1);
}

void StagePages::fields(sky::FieldVisitor& v) {
  v.field("FINAL_NUM", highestCleared);
  v.field("FINAL_ST_NUM", stageNumber);
  v.field("PAGE_UP_BUTTON", pageUpButton);
  v.field("PAGE_DOWN_BUTTON", pageDownButton);
  v.field("NOW_PAGE_NUM", page);
  v.field("LAST_PAGE_NUM", pageCount, sky::FieldRange{1, kMaxPages});
  v.field("STAGE_PACK", pages);
  v.field("SELECT", stageChoice);
}

void StagePages::awake() {
  const DataManager* dm = DataManager::instance(world());
  highestCleared = dm ? dm->nowPlayer.highestCleared : 0;
  stageNumber = rememberedStageNumber(dm ? dm->nowPlayer.chosenStage : "");
  page = mapPageOfStage(stageNumber);
  clampPage();
  showPage();
}

void StagePages::clampPage() {
  // The page must be one the scene holds: a remembered stage beyond the last page (a profile
  // naming stage 300, say) opens the last page.
  const int last = std::max(0, static_cast<int>(pages.size()) - 1);
  page = std::clamp(page, 0, last);
}

void StagePages::showPage() {
  // NOTE: the arrows do not wait for the page's last stage to be cleared: a newcomer would never
  // see that there are more areas. A page beyond the cleared stages shows its stages locked.
  const int p = page;
  const int pagesInPack = std::min(pageCount, static_cast<int32_t>(pages.size()));
  setObjectActive(pageUpButton, p + 1 < pagesInPack);
  setObjectActive(pageDownButton, p > 0);
  for (size_t i = 0; i < pages.size(); ++i) setObjectActive(pages[i], static_cast<int>(i) == p);
}

void StagePages::turn(int step) {
  const int before = page;
  page += step;
  clampPage();
  showPage();
  if (page == before || pages.empty()) return;
  sky::GameObject* nextPage = pages[static_cast<size_t>(page)].get();
  if (nextPage && stageChoice) stageChoice->followPage(*nextPage);
}

void StagePages::update() {
  if (!world().input().pointerUp()) return;
  sky::GameObject* hit = objectUnderPointer(world());
  if (!hit) return;
  if (hit->name() == "PAGE_UP") {
    turn(1);
  } else if (hit->name() == "PAGE_DOWN") {
    turn(-1);
  }
}
