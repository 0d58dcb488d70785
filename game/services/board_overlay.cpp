/*
 * Fills one card of reusable rows with total scores, stage boards or achievements, and follows the
 * check of the last run. The different lists are turned into Row values and drawn by fill, which
 * keeps them in shown_ so that a watch button can find its run by row index. Answers from the
 * client arrive through callbacks that hold a Ref to the card, and board answers are dropped if
 * another tab has been chosen since. The verdict in run_ decides whether update keeps asking and
 * which stage the tabs load.
 */
#include "game/services/board_overlay.h"

#include <cstdio>

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "game/services/game_manager.h"
#include "game/services/run_verdict.h"
#include "game/services/utc_text.h"

namespace {
constexpr const char* kScoresTitle = "services.board.scores";
constexpr const char* kAchievementsTitle = "services.board.achievements";
constexpr const char* kFastestTitle = "services.board.fastest";
constexpr const char* kCoinsTitle = "services.board.coins";
constexpr const char* kDay = "%Y-%m-%d";
/// Seconds between two questions to the server while the last run is being checked.
constexpr float kRefreshSeconds = 2.f;
const sky::Color kTabColour{0.353f, 0.416f, 0.604f, 1};
const sky::Color kChosenTabColour{0.227f, 0.482f, 0.835f, 1};

/// Milliseconds of game time as "m:ss.cc".
std::string clearTime(int64_t ms) {
  // A negative time is shown as 0:00.00.
  if (ms < 0) ms = 0;
  char text[32];
  // Hundredths are cut, not rounded: 83456 ms gives "1:23.45". Minutes are not split into hours,
  // so 3600000 ms gives "60:00.00".
  std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", static_cast<long long>(ms / 60000),
                static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms / 10 % 100));
  return text;
}

// Yields null for a missing row, child or text component, so a row template may leave out a
// column.
sky::TextDisplay* textOf(sky::GameObject* row, const char* name) {
  sky::GameObject* o = row ? row->findChild(name) : nullptr;
  return o ? o->get<sky::TextDisplay>() : nullptr;
}
}  // namespace

void BoardOverlay::fields(sky::FieldVisitor& v) {
  v.field("TITLE", title);
  v.field("EMPTY", empty);
  v.field("ROWS", rows);
  v.field("STATUS", statusText);
  v.field("TABS", tabs);
}

void BoardOverlay::update() {
  const sky::Input& in = world().input();
  // Only a press seen while the card is open arms the closing; the release of the touch that
  // opened it does not close it.
  if (in.pointerDown()) pressed_ = true;
  // Must come before the closing test below: a release that finds tabTouched_ set disarms the
  // press and leaves the card open.
  if (in.pointerUp() && tabTouched_) {
    pressed_ = tabTouched_ = false;
    return;
  }
  if (pressed_ && in.pointerUp()) {
    world().destroy(&object());
    return;
  }
  // Asking stops as soon as the state is no longer Checking, and a new question waits until the
  // previous one is answered.
  if (!following_ || run_.state != sky::RunCheck::State::Checking || refreshing_) return;
  sinceRefresh_ += world().time().unscaledDeltaTime;
  if (sinceRefresh_ < kRefreshSeconds) return;
  GameManager* gm = GameManager::instance(world());
  if (!gm) return;
  sinceRefresh_ = 0;
  // Set before the request goes out, so that a callback run at once would still leave the flag
  // clear.
  refreshing_ = true;
  sky::Ref<BoardOverlay> self(this);
  gm->client().refreshRunCheck([self](sky::RunCheck check) {
    if (BoardOverlay* b = self.get()) {
      b->refreshing_ = false;
      b->showRunCheck(check);
    }
  });
}

void BoardOverlay::followRuns() {
  GameManager* gm = GameManager::instance(world());
  if (!gm || !gm->client().checksRuns()) return;
  following_ = true;
  sinceRefresh_ = kRefreshSeconds;  // ask at once
  // The verdict already known fills the line until the first answer arrives.
  showRunCheck(gm->client().lastRunCheck());
}

void BoardOverlay::showRunCheck(const sky::RunCheck& check) {
  // Kept because update reads its state to go on asking, and selectTab reads its scene and
  // difficulty.
  run_ = check;
  const VerdictLine line = verdictLine(world(), check);
  if (statusText) {
    statusText->object().setActive(!line.key.empty());
    statusText->textKey = line.key;
    statusText->text = line.slot;
  }
  // The stage tabs need a scene to ask about, so the tabs are hidden while the check names none.
  for (sky::ObjRef& t : tabs)
    if (t) t->setActive(!check.scene.empty());
  markTabs();
}

void BoardOverlay::markTabs() {
  // A tab's position in the list is compared with the Tab value, so the order of TABS must match
  // the enum.
  for (size_t i = 0; i < tabs.size(); ++i)
    if (sky::GameObject* t = tabs[i].get())
      if (sky::UIImage* image = t->get<sky::UIImage>())
        image->color =
            static_cast<int>(i) == static_cast<int>(tab_) ? kChosenTabColour : kTabColour;
}

void BoardOverlay::selectTab(Tab tab) {
  GameManager* gm = GameManager::instance(world());
  if (!gm) return;
  // Changed before the request, since the callbacks compare it with the tab they were sent for: a
  // late answer for the former tab then draws nothing.
  tab_ = tab;
  markTabs();
  sky::Ref<BoardOverlay> self(this);
  const int rowList = static_cast<int>(rows.size());
  if (tab == Tab::Total) {
    gm->client().loadScorePage(gm->leaderboard(), rowList, sky::ScoreStart::TopScores,
                               sky::TimeSpan::AllTime,
                               [self](bool ok, std::vector<sky::LeaderboardScore> scores) {
                                 BoardOverlay* b = self.get();
                                 if (!b || b->tab_ != Tab::Total) return;
                                 if (ok)
                                   b->showScores(scores, b->playerId_);
                                 else
                                   b->showOffline(false);
                               });
    return;
  }
  // Without a scene there is no stage board to load, and the listed rows stay as they are.
  if (run_.scene.empty()) return;
  const char* kind = tab == Tab::FastestClear ? "time" : "coins";
  gm->client().loadStageBoard(run_.scene, run_.hard, kind,
                              [self, tab](bool ok, std::vector<sky::LeaderboardScore> scores) {
                                BoardOverlay* b = self.get();
                                if (!b || b->tab_ != tab) return;
                                if (ok)
                                  b->showStageRows(tab, scores);
                                else
                                  b->fill(tab == Tab::FastestClear ? kFastestTitle : kCoinsTitle,
                                          {}, "services.board.offline");
                              });
}

void BoardOverlay::showStageRows(Tab tab, const std::vector<sky::LeaderboardScore>& scores) {
  std::vector<Row> rowList;
  for (const sky::LeaderboardScore& s : scores) {
    // Entries beyond the rows of the card are left out; unlike showScores, the player's own entry
    // gets no replacement row here.
    if (rowList.size() >= rows.size()) break;
    // The value is milliseconds on the fastest-clear board and a plain count on the other. The run
    // id is carried along because it is what makes a row watchable.
    rowList.push_back({std::to_string(s.rank), s.playerName,
                       tab == Tab::FastestClear ? clearTime(s.value)
                                                : sky::formatN0(static_cast<double>(s.value)),
                       utcText(s.date, kDay), false, s.playerId == playerId_, s.runId});
  }
  fill(tab == Tab::FastestClear ? kFastestTitle : kCoinsTitle, std::move(rowList));
}

void BoardOverlay::showScores(const std::vector<sky::LeaderboardScore>& scores,
                              std::string_view playerId) {
  // Remembered for later lists: reloading the total tab passes it back in, and stage rows use it
  // to mark the player's own entries.
  playerId_ = playerId;
  // The run id stays empty, so rows of the total board offer no watch button.
  auto row = [](const sky::LeaderboardScore& s, bool mine) {
    return Row{std::to_string(s.rank),
               s.playerName,
               sky::formatN0(static_cast<double>(s.value)),
               utcText(s.date, kDay),
               false,
               mine,
               ""};
  };
  std::vector<Row> listed;
  const size_t fit = rows.size();
  for (size_t i = 0; i < scores.size() && listed.size() < fit; ++i)
    listed.push_back(row(scores[i], scores[i].playerId == playerId));
  // The player's own row always shows: in place, or instead of the last row.
  if (fit > 0 && scores.size() > fit)
    for (size_t i = fit; i < scores.size(); ++i)
      if (scores[i].playerId == playerId) {
        // With 10 rows and the player at index 14, the tenth row shows that entry with its real
        // rank. The list is full at this point, so back() exists.
        listed.back() = row(scores[i], true);
        break;
      }
  fill(kScoresTitle, std::move(listed));
}

void BoardOverlay::showAchievements(const std::vector<sky::AchievementState>& achievements,
                                    const std::vector<std::string>& nameKeys) {
  std::vector<Row> listed;
  for (size_t i = 0; i < achievements.size() && listed.size() < rows.size(); ++i) {
    const sky::AchievementState& a = achievements[i];
    Row r;
    r.rank = a.unlocked ? "★" : "☆";
    // The keys run parallel to the achievements by index; where one is missing or empty, the plain
    // id is shown instead.
    r.nameIsKey = i < nameKeys.size() && !nameKeys[i].empty();
    r.name = r.nameIsKey ? nameKeys[i] : a.id;
    // A locked achievement shows its progress, such as "3 / 10"; an unlocked one shows its date
    // instead.
    r.value = a.unlocked ? "" : std::to_string(a.steps) + " / " + std::to_string(a.totalSteps);
    r.date = a.unlocked ? utcText(a.date, kDay) : "";
    r.mine = a.unlocked;
    listed.push_back(std::move(r));
  }
  fill(kAchievementsTitle, std::move(listed));
}

void BoardOverlay::showOffline(bool achievements) {
  fill(achievements ? kAchievementsTitle : kScoresTitle, {}, "services.board.offline");
}

void BoardOverlay::fill(const char* titleKey, std::vector<Row> listed, const char* emptyKey) {
  // Stored before drawing and kept afterwards, because watchRow looks up the touched row here.
  shown_ = std::move(listed);
  if (title) title->textKey = titleKey;
  if (empty) {
    empty->setActive(shown_.empty());
    if (sky::TextDisplay* t = empty->get<sky::TextDisplay>())
      t->textKey = emptyKey ? emptyKey : "services.board.empty";
  }
  // Rows are reused between lists, so those past the end of the new list are hidden.
  for (size_t i = 0; i < rows.size(); ++i) {
    sky::GameObject* row = rows[i].get();
    if (!row) continue;
    const bool used = i < shown_.size();
    row->setActive(used);
    if (!used) continue;
    const Row& r = shown_[i];
    // Writes the text and the key together, so that neither survives from the list shown before.
    auto set = [&](const char* part, const std::string& text, const char* key) {
      if (sky::TextDisplay* t = textOf(row, part)) {
        t->text = text;
        t->textKey = key;
      }
    };
    set("RANK", r.rank, "");
    set("NAME", r.nameIsKey ? "" : r.name, r.nameIsKey ? r.name.c_str() : "");
    set("VALUE", r.value, "");
    set("DATE", r.date, "");
    if (sky::GameObject* mark = row->findChild("MARK")) mark->setActive(r.mine);
    // Watching needs both a run id on the row and a platform that can play recordings.
    if (sky::GameObject* watch = row->findChild("WATCH"))
      watch->setActive(!r.runId.empty() && world().platform().runWatch().available());
  }
}

void BoardOverlay::watchRow(size_t index) {
  GameManager* gm = GameManager::instance(world());
  if (!gm || index >= shown_.size() || shown_[index].runId.empty()) return;
  sky::Ref<BoardOverlay> self(this);
  // Copied, because shown_ may hold another list by the time the recording arrives.
  const std::string runId = shown_[index].runId;
  gm->client().fetchRunRecording(runId, [self, runId](bool ok, std::string recording) {
    BoardOverlay* b = self.get();
    if (!b) return;
    if (!ok) {
      b->world().log("board: run " + runId + " cannot be watched: its recording was not loaded");
      return;
    }
    b->world().platform().runWatch().requestRecording(std::move(recording));
  });
}

void BoardTab::fields(sky::FieldVisitor& v) {
  v.field("TAB", tab);
}

void BoardTab::onPointerUpAsButton() {
  BoardOverlay* board = object().getInParent<BoardOverlay>();
  if (!board) return;
  // Reported even when the tab number turns out to be out of range, so the touch is still noted as
  // one on a tab.
  board->tabTouched();
  // The number comes from a data field, so its range is checked before it is cast to Tab.
  if (tab >= 0 && tab <= static_cast<int32_t>(BoardOverlay::Tab::MostCoins))
    board->selectTab(static_cast<BoardOverlay::Tab>(tab));
}

void BoardWatch::fields(sky::FieldVisitor& v) {
  v.field("ROW", row);
}

void BoardWatch::onPointerUpAsButton() {
  BoardOverlay* board = object().getInParent<BoardOverlay>();
  if (!board) return;
  board->tabTouched();
  // A negative row is ignored here; one past the end of the list is turned away by watchRow.
  if (row >= 0) board->watchRow(static_cast<size_t>(row));
}
