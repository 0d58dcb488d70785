// Every pattern and chain boss with its parts left unset: each phase passes at its first poll,
// so the time from the boss's start to the stage clear is its defeat sequence's own delay, and
// the coin reward comes the boss's way (none, activated, or detached first).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/pattern_fixture.h"

namespace {

enum class CoinState { None, InPlace, Detached };

struct Case {
  const char* type;
  float clearDelay;  ///< Seconds from the start to the clear.
  CoinState coin;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.type;
}

class EveryBoss : public ::testing::TestWithParam<Case> {};

TEST_P(EveryBoss, UnsetPartsCountAsGoneAndTheDefeatClearsOnTime) {
  const Case& c = GetParam();
  bt::BossStage s;
  sky::Component* boss = s.addBoss(c.type);
  ASSERT_NE(boss, nullptr) << c.type << " is not registered";
  ASSERT_TRUE(bt::BossStage::setRef(*boss, "MISSION_CL", s.clear.get()));
  bt::BossStage::setRef(*boss, "BOSS_COIN", s.coin.get());

  const float took = s.runUntil([&] { return s.cleared(); }, 20.f);
  EXPECT_NEAR(took, c.clearDelay, 0.03f);
  EXPECT_EQ(s.coin->activeSelf(), c.coin != CoinState::None);
  if (c.coin != CoinState::None) {
    EXPECT_EQ(s.coin->parent() == nullptr, c.coin == CoinState::Detached);
  }
  EXPECT_FLOAT_EQ(s.rig().speed, 5.f);  // none of them halts or restarts the rig
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, EveryBoss,
    ::testing::Values(
        Case{"BOSS_004", 2.3f, CoinState::InPlace}, Case{"BOSS_005", 1.4f, CoinState::None},
        Case{"BOSS_009", 3.9f, CoinState::None}, Case{"BOSS_010", 2.2f, CoinState::Detached},
        Case{"BOSS_019", 2.f, CoinState::Detached}, Case{"BOSS_022", 4.f, CoinState::None},
        Case{"BOSS_023", 1.5f, CoinState::None}, Case{"BOSS_026", 1.f, CoinState::InPlace},
        Case{"BOSS_032", 2.f, CoinState::InPlace}, Case{"BOSS_033", 1.f, CoinState::InPlace},
        Case{"BOSS_039", 2.f, CoinState::Detached}, Case{"BOSS_042", 5.f, CoinState::None},
        Case{"BOSS_08", 8.f, CoinState::InPlace}, Case{"BOSS_11", 1.f, CoinState::InPlace},
        Case{"BOSS_30", 1.f, CoinState::InPlace}, Case{"BOSS_43", 2.f, CoinState::InPlace},
        Case{"BOSS_49", 2.f, CoinState::InPlace}, Case{"BOSs_99", 4.f, CoinState::InPlace},
        Case{"BOSS_03_01", 4.6f, CoinState::Detached}, Case{"BOSS_17", 3.4f, CoinState::Detached}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.type); });

}  // namespace
