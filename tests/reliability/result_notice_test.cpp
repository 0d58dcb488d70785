// The result panels of the game's own stages show the failed-save notice.
#include <gtest/gtest.h>

#include "app/setup.h"
#include "engine/display/display.h"
#include "game/run/autopilot.h"
#include "game/run/stage_session.h"
#include "tests/reliability/reliability_fixture.h"

using namespace reltest;

TEST(SaveNotice, ResultPanelsShowItWhenTheirSavesFail) {
  struct Case {
    const char* scene;
    // The seed and the outcome belong together: a change to how the stage plays can make this seed
    // end differently, and the outcome check below then fails before the notice is looked at.
    uint64_t seed;
    RunOutcome outcome;
    int language;
    const char* text;
  };
  for (Case c : {Case{"A_STAGE_1", 7, RunOutcome::Cleared, 1, "PROGRESS NOT SAVED"},
                 Case{"A_STAGE_50", 3, RunOutcome::Died, 0, "저장하지 못했습니다"}}) {
    SCOPED_TRACE(c.scene);
    skytest::TempFolder folder;
    sky::World w(at(folder));
    w.platform().log().setEcho(false);
    std::string err;
    ASSERT_TRUE(sky::app::setupWorld(w, stageRun(c.scene, c.seed, folder.path()), err)) << err;
    // The persistent objects must exist before the language can be set on the DataManager's
    // profile.
    bootPersistentObjects(w, false);
    DataManager::instance(w)->nowPlayer.language = c.language;
    // Refusing changes only after the start-up, but before the stage loads, makes the saves of the
    // run itself fail.
    w.platform().storage().refuseChanges("the disk is full");
    ASSERT_TRUE(w.loadSceneNow(c.scene));
    Autopilot pilot;
    // The cap of 81,000 ticks turns a run that never ends into a failed outcome check instead of a
    // hang.
    for (int i = 0; i < 90 * 900 && currentOutcome(w) == RunOutcome::Running; ++i) {
      pilot.drive(w);
      w.tick();
    }
    ASSERT_EQ(currentOutcome(w), c.outcome);
    for (int i = 0; i < 90; ++i) w.tick();  // the panel's save points

    sky::GameObject* notice = w.find("SAVE_NOTICE");  // only the shown panel's is active
    ASSERT_NE(notice, nullptr);
    sky::TextDisplay* label = notice->get<sky::TextDisplay>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(label->shownText(), c.text);
  }
}
