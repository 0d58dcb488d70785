// The leaderboard and achievement screens of the game services: a full-screen list over the
// scene, closed by a touch. Scores are ranked, best first, with their dates; the player's own
// row is marked, and shown last when it lies below the rows that fit. Where the server checks
// stage runs, the leaderboard also says where the last run stands and has tabs for the boards of
// the stage just flown (fastest clear, most coins), whose rows each offer WATCH where the app has
// a viewer.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "engine/platform/game_services.h"

/// The list's behaviour, on the root of the template "SERVICES_BOARD".
class BoardOverlay : public sky::Component {
  SKY_COMPONENT(BoardOverlay, "BoardOverlay")
 public:
  /// The heading.
  sky::Ref<sky::TextDisplay> title;
  /// Shown when the list has no row.
  sky::ObjRef empty;
  /// The rows, top to bottom; each has the texts RANK, NAME, VALUE and DATE and the mark MARK.
  std::vector<sky::ObjRef> rows;
  /// The line on the last stage run sent to be checked.
  sky::Ref<sky::TextDisplay> statusText;
  /// The tabs, in the order of `Tab` (each carries BoardTab); shown once a stage run was sent.
  std::vector<sky::ObjRef> tabs;

  /// The boards the tabs show.
  enum class Tab { Total = 0, FastestClear = 1, MostCoins = 2 };

  /// What a row shows.
  struct Row {
    std::string rank, name, value, date;
    /// The name is a key of the text table rather than the text itself.
    bool nameIsKey = false;
    /// The player's own row.
    bool mine = false;
    /// The verified run behind a stage board's row ("" for none): its WATCH plays it.
    std::string runId;
  };

  void fields(sky::FieldVisitor& v) override;
  /// Closes on a touch: a press and its release while the list is shown.
  void update() override;

  /// Shows a leaderboard's ranked rows, marking `playerId`'s.
  void showScores(const std::vector<sky::LeaderboardScore>& scores, std::string_view playerId);
  /// Shows the achievements with the names given by `nameKeys` (text keys, by position).
  void showAchievements(const std::vector<sky::AchievementState>& achievements,
                        const std::vector<std::string>& nameKeys);
  /// Shows the list's heading with "offline" in place of the rows (the service cannot be reached).
  void showOffline(bool achievements);
  /// Follows the game's last stage run while shown: its verdict on STATUS (asked again every few
  /// seconds while it is being checked) and the tabs of its stage.
  void followRuns();
  /// Shows `check`'s verdict and the tabs of its stage.
  void showRunCheck(const sky::RunCheck& check);
  /// Loads and shows the board of `tab` (the total board, or the last run's stage boards).
  void selectTab(Tab tab);
  Tab tab() const { return tab_; }
  /// A tab took the touch that ends now: the list stays.
  void tabTouched() { tabTouched_ = true; }
  /// The rows as shown.
  const std::vector<Row>& shown() const { return shown_; }
  /// Downloads the run of shown row `index` and asks the app's viewer to play it.
  void watchRow(size_t index);

 private:
  void fill(const char* titleKey, std::vector<Row> listed, const char* emptyKey = nullptr);
  void showStageRows(Tab tab, const std::vector<sky::LeaderboardScore>& scores);
  void markTabs();
  std::vector<Row> shown_;
  bool pressed_ = false;
  bool tabTouched_ = false;
  bool following_ = false;
  float sinceRefresh_ = 0;
  bool refreshing_ = false;
  Tab tab_ = Tab::Total;
  sky::RunCheck run_;
  std::string playerId_;
};

/// A tab of the leaderboard: a touch release over it shows its board.
class BoardTab : public sky::Component {
  SKY_COMPONENT(BoardTab, "BoardTab")
 public:
  /// Which board (BoardOverlay::Tab).
  int32_t tab = 0;
  void fields(sky::FieldVisitor& v) override;
  void onPointerUpAsButton() override;
};

/// WATCH on a stage board's row (its child "WATCH"): plays the row's verified run.
class BoardWatch : public sky::Component {
  SKY_COMPONENT(BoardWatch, "BoardWatch")
 public:
  /// The row's index in the board's ROWS.
  int32_t row = 0;
  void fields(sky::FieldVisitor& v) override;
  void onPointerUpAsButton() override;
};
