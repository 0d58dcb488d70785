// The lobby's leaderboard button, the rating link and the developer panel, through the fake.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/services/leaderboard.h"
#include "game/services/test_panel.h"
#include "tests/support/services_fixture.h"

using namespace svc;

TEST(Leaderboard, ShowsTheTotalScoreAndActsByItsRoles) {
  struct Case {
    const char* what;
    // The role flags of the button; each case sets exactly one, so the reports and screens that
    // follow can be put down to it.
    bool all, target, scoreIn;
    std::vector<int64_t> reported;
    std::vector<std::string> screens;
  };
  const Case cases[] = {
      {"all leaderboards", true, false, false, {}, {"leaderboards"}},
      {"report, then the score leaderboard", false, true, false, {1234567}, {"leaderboard board"}},
      {"report only", false, false, true, {1234567}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServicesWorld s;
    s.profile().totalScore = 1234567;
    sky::GameObject* o = s.world().create("LEADERBOARD");
    LeaderboardButton* l = o->add<LeaderboardButton>();
    l->scoreText = s.world().create("SCORE_TXT", o)->add<sky::TextMesh>();
    l->showAll = c.all;
    l->reportAndShow = c.target;
    l->reportOnly = c.scoreIn;
    // The frames fill in the score text and complete the sign-in before the button is pressed.
    s.frames(3);
    EXPECT_EQ(l->scoreText->text, "1,234,567");

    l->onPointerUpAsButton();
    s.frames(2);
    EXPECT_EQ(s.fake->reportedScores, c.reported);
    EXPECT_EQ(s.fake->screens, c.screens);
    // The log takes the answer to a score report, so showing all leaderboards leaves it empty.
    EXPECT_EQ(l->log, c.reported.empty() ? "" : "True");
  }
}

TEST(Leaderboard, StageStartReportsThroughTheManagerOnlyWhenSignedIn) {
  ServicesWorld s;
  s.profile().totalScore = 88;
  // The lookup has to hand back the manager itself, so a stage start reports through the same
  // sign-in state as the lobby.
  ScoreReporter* r = findScoreReporter(s.world());
  ASSERT_EQ(r, &s.gm());
  EXPECT_FALSE(r->signedIn());
  s.frames(3);
  ASSERT_TRUE(r->signedIn());
  bool answered = false;
  // The completion writes to a local by reference, so the frame that delivers it has to run before
  // the test ends.
  r->reportScore(88, [&](bool ok) { answered = ok; });
  EXPECT_FALSE(answered) << "completions come on a later frame";
  s.frames(1);
  EXPECT_TRUE(answered);
  EXPECT_EQ(s.fake->calls.back(), "report score 88 to board");
}

TEST(RatingLink, OpensTheStorePageSignedOutAndRefusesABadIdentifier) {
  ServicesWorld s;
  sky::UrlOpener& urls = s.world().platform().urls();
  RatingLink* rating = s.world().create("RATING")->add<RatingLink>();
  rating->onPointerUpAsButton();  // before the sign-in
  EXPECT_EQ(urls.opened(), (std::vector<std::string>{"market://details?id=com.example.app"}));

  // The extra text after the identifier would add a query parameter and an option to the link, so
  // the whole value is refused rather than trimmed.
  s.world().platform().settings().setString("store_package", "com.example.app&x=1 --help");
  rating->openStorePage();
  s.world().platform().settings().setString("store_package", "");
  rating->openStorePage();
  // Still the one link from the first press: a refused identifier opens nothing and leaves only a
  // log line.
  EXPECT_EQ(urls.opened().size(), 1u);
  EXPECT_TRUE(s.world().platform().log().contains("not one"));
  EXPECT_TRUE(s.world().platform().log().contains("no store package identifier"));
}

TEST(RatingLink, AnOpenerThatCannotStartIsLogged) {
  ServicesWorld s;
  sky::UrlOpener& urls = s.world().platform().urls();
  // With recording alone no program would be started, and so no start could fail.
  urls.setRecordOnly(false);
  // No program can be found: the opener cannot start.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The old value was copied into a string first, because the pointer from getenv may not survive
  // a change of the variable. It is put back right after the call, since the environment is shared
  // by the whole test process.
  setenv("PATH", "/nonexistent", 1);
  s.world().create("RATING")->add<RatingLink>()->openStorePage();
  setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(s.world().platform().log().contains("could not be opened"));
}

TEST(DeveloperPanel, ButtonsWriteTheirResultsIntoTheLog) {
  ServicesWorld s;
  // The panel acts only in developer mode, as the end of the test shows, so this comes before the
  // first press.
  s.world().input().setDeveloperMode(true);
  // NOTE: "::Test" is the panel; inside a test body "Test" names gtest's base class.
  ::ServicesTestPanel* t = s.world().create("TEST")->add<::ServicesTestPanel>();
  s.frames(3);
  struct Step {
    const char* button;
    const char* log;
  };
  // The order matters, as the steps share the service's state and the log. LoadCloud finds data
  // after SaveCloud and fails after DeleteCloud, and LoadEvent counts the 1 added just before.
  // IncrementEvent and ShowAllLeaderboardUI write nothing, so they expect the text left by the
  // step before them.
  const Step steps[] = {
      {"Login", "True, Fake Player, fake:Fake Player, Online, False"},
      {"SaveCloud", "True"},
      {"LoadCloud", "True, want data"},
      {"DeleteCloud", "True"},
      {"LoadCloud", "False, "},
      {"UnlockAchievement_one", "True"},
      {"IncrementAchievement_three", "True"},
      {"ReportLeaderboard_num", "True"},
      {"LoadAllLeaderboardArray_num", "0, 1, 1000, fake:Fake Player, 1970-01-01 00:00:00\n"},
      {"LoadCustomLeaderboardArray_num",
       "True\n0, 1, 1000, fake:Fake Player, 1970-01-01 00:00:00\n"},
      {"IncrementEvent_event", "True\n0, 1, 1000, fake:Fake Player, 1970-01-01 00:00:00\n"},
      {"LoadEvent_event", "True, event, 1"},
      {"LoadAllEvent", "True\nevent, 1\n"},
      {"ShowAllLeaderboardUI", "True\nevent, 1\n"},
      {"ClearLog", ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.button);
    t->press(step.button);
    s.frames(2);
    EXPECT_EQ(t->log, step.log);
  }
  // The part of a button's name after the underscore reaches the service as the identifier, which
  // the log's plain "True" does not show.
  EXPECT_EQ(s.fake->count("unlock one"), 1);
  EXPECT_EQ(s.fake->count("increment three by 1"), 1);
  EXPECT_EQ(s.fake->screens, (std::vector<std::string>{"leaderboards"}));
  // Checked without running a frame, as signing out is immediate. It also leaves the player signed
  // out for the last check.
  t->press("Logout");
  EXPECT_FALSE(s.fake->authenticated());

  // Without --dev the panel does nothing.
  s.world().input().setDeveloperMode(false);
  t->press("Login");
  s.frames(2);
  // In developer mode the same press signed in within two frames, so staying signed out shows that
  // it was ignored.
  EXPECT_FALSE(s.fake->authenticated());
}
