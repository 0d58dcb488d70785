// The boss stages of the campaign flown end to end by the autopilot at a craft level a player
// would have reached there, and the escort stage lost when the escort falls.
#include <gtest/gtest.h>

#include "game/bosses/escort_energy.h"
#include "tests/support/waypoint_fixture.h"

namespace {

struct BossStage {
  const char* scene;
  int level;          // level of craft 1 and wingman 1
  const char* boss;   // the boss object of the stage ("" for the escort stages)
  uint64_t seed = 1;  // the pilot's seed (the escorts: one that seed 1 of the report also clears)
};

void PrintTo(const BossStage& c, std::ostream* os) {
  *os << c.scene;
}

class BossStageRun : public ::testing::TestWithParam<BossStage> {};

TEST_P(BossStageRun, ThePilotClearsIt) {
  const BossStage& c = GetParam();
  wpt::StageRun run(c.scene, c.seed, c.level);
  ASSERT_TRUE(run.ok);
  bool met = *c.boss == 0;
  const double until = run.world->time().time + 400;
  int outcome = 0;
  while (outcome == 0 && run.world->time().time < until) {
    outcome = run.fly(1);
    met = met || run.world->find(c.boss) != nullptr;
  }
  EXPECT_TRUE(run.contentErrors().empty()) << run.contentErrors().front();
  EXPECT_EQ(outcome, 1) << "after " << run.world->time().time << " s";
  EXPECT_TRUE(met) << "the boss " << c.boss << " was never seen";
  for (const std::string& line : run.world->platform().log().lines())
    EXPECT_EQ(line.find("is not set"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Campaign, BossStageRun,
                         ::testing::Values(BossStage{"A_STAGE_12", 5, "BOSS_02"},
                                           BossStage{"A_STAGE_27", 14, "BOSS_23"},
                                           BossStage{"A_STAGE_29", 14, "", 3},
                                           BossStage{"A_STAGE_37", 17, "", 3},
                                           BossStage{"A_STAGE_40", 18, "BOSS_031"},
                                           BossStage{"A_STAGE_53", 22, "BOSS_36"},
                                           BossStage{"A_STAGE_62", 24, "BOSs_038_EYE"},
                                           BossStage{"A_STAGE_63", 24, "BOSS_MOON"},
                                           BossStage{"A_STAGE_119", 0, "KING_01"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// Two enemy shots on the escort: the escort explodes and the run is lost, although the craft
// itself is unharmed.
TEST(EscortStage, IsLostWhenTheEscortFalls) {
  wpt::StageRun run("A_STAGE_29", 1, 14);
  ASSERT_TRUE(run.ok);
  ASSERT_EQ(run.fly(15), 0);
  sky::World& w = *run.world;
  sky::GameObject* escort = w.find("ESCORT");
  ASSERT_NE(escort, nullptr);
  for (int hit = 0; hit < 2; ++hit) {
    sky::GameObject* shot =
        w.spawn(*w.findTemplate("EP_SHOT_A"), escort->position(), sky::Quat(1, 0, 0, 0));
    shot->setPosition(escort->position());
    for (int i = 0; i < 3; ++i) w.tick();
  }
  EXPECT_EQ(w.find("ESCORT"), nullptr);
  EXPECT_EQ(run.fly(10), -1);
}

}  // namespace
