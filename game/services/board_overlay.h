// The leaderboard and achievement screens of the local game services: a full-screen list over
// the scene, closed by a touch. Scores are ranked, best first, with their dates; the player's own
// row is marked, and shown last when it lies below the rows that fit.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "engine/platform/game_services.h"

/// The list's behaviour, on the root of the template "SERVICES_BOARD".
class BoardOverlay : public sky::Component {
  SKY_COMPONENT(BoardOverlay)
 public:
  /// The heading.
  sky::Ref<sky::TextDisplay> TITLE;
  /// Shown when the list has no row.
  sky::ObjRef EMPTY;
  /// The rows, top to bottom; each has the texts RANK, NAME, VALUE and DATE and the mark MARK.
  std::vector<sky::ObjRef> ROWS;

  /// What a row shows.
  struct Row {
    std::string rank, name, value, date;
    /// The name is a key of the text table rather than the text itself.
    bool nameIsKey = false;
    /// The player's own row.
    bool mine = false;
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
  /// The rows as shown.
  const std::vector<Row>& shown() const { return shown_; }

 private:
  void fill(const char* titleKey, std::vector<Row> rows, const char* emptyKey = nullptr);
  std::vector<Row> shown_;
  bool pressed_ = false;
};
