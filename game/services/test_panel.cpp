/*
 * Draws a column of buttons and runs the matching game-services call when one is pressed. The
 * label itself is the command: drawPanel passes it to press, which compares it with each known
 * name and calls the client held by GameManager. Results come back through callbacks that
 * overwrite the one log text, so the log shows the latest result and not a history. Identifiers of
 * achievements, the leaderboard and the event come from GameManager.
 */
#include "game/services/test_panel.h"

#include <array>

#include "engine/core/world.h"
#include "game/services/game_manager.h"
#include "game/services/utc_text.h"

namespace {

// These texts are both what is drawn and what press compares, so a label must be changed in both
// places. The array size must follow the number of entries: with fewer entries than the size, the
// remainder would be drawn as buttons with empty labels.
constexpr std::array<std::string_view, 18> kButtons = {
    "ClearLog",
    "Login",
    "Logout",
    "SaveCloud",
    "LoadCloud",
    "DeleteCloud",
    "ShowAchievementUI",
    "UnlockAchievement_one",
    "UnlockAchievement_two",
    "IncrementAchievement_three",
    "ShowAllLeaderboardUI",
    "ShowTargetLeaderboardUI_num",
    "ReportLeaderboard_num",
    "LoadAllLeaderboardArray_num",
    "LoadCustomLeaderboardArray_num",
    "IncrementEvent_event",
    "LoadEvent_event",
    "LoadAllEvent",
};

std::string flag(bool b) {
  return b ? "True" : "False";
}

// One line per score: index, rank, value, player id, date.
std::string scoreLines(const std::vector<sky::LeaderboardScore>& rows) {
  std::string out;
  // A first row of rank 1 with 1000 points reads "0, 1, 1000, " and then the player id and the UTC
  // date. No rows give an empty text.
  for (size_t i = 0; i < rows.size(); ++i)
    out += std::to_string(i) + ", " + std::to_string(rows[i].rank) + ", " +
           std::to_string(rows[i].value) + ", " + rows[i].playerId + ", " +
           utcText(rows[i].date, "%Y-%m-%d %H:%M:%S") + "\n";
  return out;
}

}  // namespace

void ServicesTestPanel::fields(sky::FieldVisitor& v) {
  v.field("log", log);
}

std::span<const std::string_view> ServicesTestPanel::buttons() {
  return kButtons;
}

void ServicesTestPanel::drawPanel(sky::ImmediateUi& ui) {
  for (std::string_view label : kButtons)
    if (ui.button(label)) press(label);
  // Drawn after the buttons, so a result that arrives during press already shows in this pass.
  ui.label(log);
}

void ServicesTestPanel::press(std::string_view label) {
  GameManager* gm = GameManager::instance(world());
  // This guard stands before every command, so even ClearLog does nothing without developer mode
  // or a GameManager.
  if (!world().input().developerMode() || !gm) return;
  sky::GameServicesClient& c = gm->client();
  // The callbacks hold this reference instead of `this`, because a reply may come after the panel
  // is destroyed; get() then gives null and the text is dropped.
  sky::Ref<ServicesTestPanel> self(this);
  // The completion's text goes to the log, while the panel still exists.
  auto toLog = [self](std::string text) {
    if (ServicesTestPanel* t = self.get()) t->log = std::move(text);
  };
  auto flagToLog = [toLog](bool ok) { toLog(flag(ok)); };

  if (label == "ClearLog") {
    log.clear();
  } else if (label == "Login") {
    c.authenticatePlayer([toLog](bool ok, sky::LocalPlayer p) {
      toLog(flag(ok) + ", " + p.name + ", " + p.id + ", " + p.state + ", " + flag(p.underage));
    });
  } else if (label == "Logout") {
    // No callback is passed here, so the log keeps its earlier text; the same goes for the buttons
    // that show a screen and for IncrementEvent_event.
    c.signOut();
  } else if (label == "SaveCloud") {
    c.writeSlot(kSlot, kSlotText, flagToLog);
  } else if (label == "LoadCloud") {
    c.readSlot(kSlot, [toLog](bool ok, std::string text) { toLog(flag(ok) + ", " + text); });
  } else if (label == "DeleteCloud") {
    c.deleteSlot(kSlot, flagToLog);
  } else if (label == "ShowAchievementUI") {
    c.showAchievements();
  } else if (label == "UnlockAchievement_one") {
    // The labels count from one and the achievement list from zero: "one" is index 0, "three" is
    // index 2.
    c.unlockAchievement(gm->achievement(0), flagToLog);
  } else if (label == "UnlockAchievement_two") {
    c.unlockAchievement(gm->achievement(1), flagToLog);
  } else if (label == "IncrementAchievement_three") {
    c.incrementAchievement(gm->achievement(2), 1, flagToLog);
  } else if (label == "ShowAllLeaderboardUI") {
    c.showLeaderboards();
  } else if (label == "ShowTargetLeaderboardUI_num") {
    c.showLeaderboard(gm->leaderboard());
  } else if (label == "ReportLeaderboard_num") {
    c.reportScore(gm->leaderboard(), kTestScore, flagToLog);
  } else if (label == "LoadAllLeaderboardArray_num") {
    c.loadScores(gm->leaderboard(),
                 [toLog](std::vector<sky::LeaderboardScore> rows) { toLog(scoreLines(rows)); });
  } else if (label == "LoadCustomLeaderboardArray_num") {
    c.loadScorePage(gm->leaderboard(), 10, sky::ScoreStart::PlayerCentered, sky::TimeSpan::Daily,
                    [toLog](bool ok, std::vector<sky::LeaderboardScore> rows) {
                      toLog(flag(ok) + "\n" + scoreLines(rows));
                    });
  } else if (label == "IncrementEvent_event") {
    c.incrementEvent(gm->event(), 1);
  } else if (label == "LoadEvent_event") {
    c.loadEvent(gm->event(), [toLog](bool ok, sky::ServiceEvent e) {
      toLog(flag(ok) + ", " + e.name + ", " + std::to_string(e.count));
    });
  } else if (label == "LoadAllEvent") {
    c.loadAllEvents([toLog](bool ok, std::vector<sky::ServiceEvent> all) {
      std::string out = flag(ok) + "\n";
      for (const sky::ServiceEvent& e : all) out += e.name + ", " + std::to_string(e.count) + "\n";
      toLog(out);
    });
  }
}
