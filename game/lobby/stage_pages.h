// The stage map's paging: pages of seven stage buttons, shown one at a time, with the up and
// down buttons that page through them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/lobby/stage_choice.h"

/// Stage buttons on one map page.
inline constexpr int kStagesPerPage = 7;
/// Pages of the map unless a scene sets another count.
inline constexpr int kMapPages = 17;

/// The map page that holds stage `n` (stages 1 .. 7 on page 0), not limited to any page count.
int mapPageOfStage(int n);
/// The stage number of a remembered stage scene name ("A_STAGE_15" gives 15): 1 for an empty or
/// unreadable name.
int rememberedStageNumber(std::string_view sceneName);

/// Shows the page of the remembered stage at creation and pages on the "PAGE_UP" and "PAGE_DOWN"
/// buttons, offered on every page that has a page above or below it: a page beyond the cleared
/// stages shows its stages locked, each saying what opens it. The mission panel and the choice
/// follow the page (STAGE_SELECT::followPage).
class StagePages : public sky::Component {
  SKY_COMPONENT(StagePages, "STAGE_PAGE")
 public:
  int32_t highestCleared = 0;           ///< Copy of the profile's highest cleared stage.
  int32_t stageNumber = 0;              ///< Stage number of the remembered stage.
  sky::ObjRef pageUpButton;             ///< The button "PAGE_UP".
  sky::ObjRef pageDownButton;           ///< The button "PAGE_DOWN".
  int32_t page = 0;                     ///< Page shown, from 0.
  int32_t pageCount = kMapPages;        ///< Number of pages.
  std::vector<sky::ObjRef> pages;       ///< The page objects, each holding one page's buttons.
  sky::Ref<::StageChoice> stageChoice;  ///< The map's choice, which follows the page.

  void fields(sky::FieldVisitor& v) override;
  /// Page set-up: the remembered stage's page, then PAGE_SELECT.
  void awake() override;
  /// On a touch release over "PAGE_UP" or "PAGE_DOWN", pages and shows the new page.
  void update() override;

  /// Shows page NOW_PAGE_NUM and the paging buttons that apply to it.
  void showPage();
  /// Pages by `step` (+1 up, -1 down) within the pages the scene holds; the choice follows.
  void turn(int step);

 private:
  /// NOW_PAGE_NUM limited to the pages the scene holds.
  void clampPage();
};
