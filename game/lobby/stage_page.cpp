#include "game/lobby/stage_page.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/core/stage_scene_name.h"
#include "game/lobby/lobby_touch.h"
#include "game/lobby/stage_select.h"

SKY_REGISTER_COMPONENT(STAGE_PAGE);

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

void STAGE_PAGE::fields(sky::FieldVisitor& v) {
  v.field("FINAL_NUM", FINAL_NUM);
  v.field("FINAL_ST_NUM", FINAL_ST_NUM);
  v.field("PAGE_UP_BUTTON", PAGE_UP_BUTTON);
  v.field("PAGE_DOWN_BUTTON", PAGE_DOWN_BUTTON);
  v.field("NOW_PAGE_NUM", NOW_PAGE_NUM);
  v.field("LAST_PAGE_NUM", LAST_PAGE_NUM, sky::FieldRange{1, kMaxPages});
  v.field("STAGE_PACK", STAGE_PACK);
  v.field("SELECT", SELECT);
}

void STAGE_PAGE::awake() {
  const DataManager* dm = DataManager::instance(world());
  FINAL_NUM = dm ? dm->nowPlayer.FINAL_NUM : 0;
  FINAL_ST_NUM = rememberedStageNumber(dm ? dm->nowPlayer.ST_NUMBER_d : "");
  NOW_PAGE_NUM = mapPageOfStage(FINAL_ST_NUM);
  clampPage();
  PAGE_SELECT();
}

void STAGE_PAGE::clampPage() {
  // The page must be one the scene holds: a remembered stage beyond the last page (a profile
  // naming stage 300, say) opens the last page.
  const int last = std::max(0, static_cast<int>(STAGE_PACK.size()) - 1);
  NOW_PAGE_NUM = std::clamp(NOW_PAGE_NUM, 0, last);
}

void STAGE_PAGE::PAGE_SELECT() {
  // NOTE: the arrows do not wait for the page's last stage to be cleared: a newcomer would never
  // see that there are more areas. A page beyond the cleared stages shows its stages locked.
  const int p = NOW_PAGE_NUM;
  const int pages = std::min(LAST_PAGE_NUM, static_cast<int32_t>(STAGE_PACK.size()));
  setObjectActive(PAGE_UP_BUTTON, p + 1 < pages);
  setObjectActive(PAGE_DOWN_BUTTON, p > 0);
  for (size_t i = 0; i < STAGE_PACK.size(); ++i)
    setObjectActive(STAGE_PACK[i], static_cast<int>(i) == p);
}

void STAGE_PAGE::turn(int step) {
  const int before = NOW_PAGE_NUM;
  NOW_PAGE_NUM += step;
  clampPage();
  PAGE_SELECT();
  if (NOW_PAGE_NUM == before || STAGE_PACK.empty()) return;
  sky::GameObject* page = STAGE_PACK[static_cast<size_t>(NOW_PAGE_NUM)].get();
  if (page && SELECT) SELECT->followPage(*page);
}

void STAGE_PAGE::update() {
  if (!world().input().pointerUp()) return;
  sky::GameObject* hit = objectUnderPointer(world());
  if (!hit) return;
  if (hit->name() == "PAGE_UP") {
    turn(1);
  } else if (hit->name() == "PAGE_DOWN") {
    turn(-1);
  }
}
