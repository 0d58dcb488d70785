// The phase chains of the pattern bosses: each group of parts, once gone, switches on (or off)
// the next, and only the last group brings the stage clear. Every object field of the boss is
// given an object named after it; the steps beat fields by name.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/pattern_fixture.h"

namespace {

struct Step {
  std::vector<std::string> beat;         ///< Fields whose objects are destroyed.
  std::vector<std::string> shown;        ///< Fields whose objects must then be active.
  std::vector<std::string> hidden = {};  ///< Fields whose objects must then be inactive.
};

struct Chain {
  const char* type;
  std::vector<std::string> inactive;  ///< Fields whose objects start inactive.
  std::vector<Step> steps;            ///< The last step's loss clears the stage.
};

void PrintTo(const Chain& c, std::ostream* os) {
  *os << c.type;
}

/// "WP1" … "WP<n>" from `first`.
std::vector<std::string> range(const std::string& prefix, int first, int last) {
  std::vector<std::string> out;
  for (int k = first; k <= last; ++k) out.push_back(prefix + std::to_string(k));
  return out;
}

/// Names of the plain object fields of a component.
std::vector<std::string> objectFields(sky::Component& c) {
  struct Names : sky::ReferenceVisitor {
    std::vector<std::string> names;
    using sky::ReferenceVisitor::field;
    void field(const char* name, sky::ObjRef&) override { names.emplace_back(name); }
  } n;
  c.fields(n);
  return n.names;
}

class PhaseChains : public ::testing::TestWithParam<Chain> {};

TEST_P(PhaseChains, EachGroupGoneBringsOnTheNextAndTheLastClears) {
  const Chain& c = GetParam();
  bt::BossStage s;
  sky::Component* boss = s.addBoss(c.type);
  ASSERT_NE(boss, nullptr);
  std::map<std::string, sky::ObjRef> objs;
  for (const std::string& f : objectFields(*boss)) {
    if (f == "MISSION_CL" || f == "BOSS_COIN") continue;
    bool off = std::find(c.inactive.begin(), c.inactive.end(), f) != c.inactive.end();
    objs[f] = s.part(f, &boss->object(), !off);
    bt::BossStage::setRef(*boss, f, objs[f].get());
  }
  bt::BossStage::setRef(*boss, "MISSION_CL", s.clear.get());
  s.run(2.f);

  for (size_t i = 0; i < c.steps.size(); ++i) {
    const Step& st = c.steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1));
    for (const std::string& f : st.beat) {
      ASSERT_TRUE(objs.count(f)) << f;
      s.beat({&objs[f]});
    }
    s.run(1.6f);  // the slowest poll is 1.5 s
    for (const std::string& f : st.shown) EXPECT_TRUE(objs[f]->activeSelf()) << f;
    for (const std::string& f : st.hidden) EXPECT_FALSE(objs[f]->activeSelf()) << f;
    if (i + 1 < c.steps.size()) {
      s.run(6.f);
      EXPECT_FALSE(s.cleared()) << "cleared before the last group fell";
    }
  }
  EXPECT_GT(s.runUntil([&] { return s.cleared(); }, 6.f), -0.5f);
}

std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, PhaseChains,
    ::testing::Values(
        Chain{"BOSS_004",
              {"part1", "part2", "part3"},
              {{range("WP", 1, 8), {"part1", "part2"}, {"part3"}},
               {{"part1", "part2"}, {"part3"}},
               {{"part3"}, {}}}},
        Chain{"BOSS_019", {"all"}, {{range("WP", 1, 7), {"all"}}, {range("WP", 8, 16), {}}}},
        Chain{"BOSS_023", {"WP5"}, {{{"WP1", "WP2"}, {"WP5"}}, {range("WP", 3, 5), {}}}},
        Chain{"BOSS_026", {"CENTER"}, {{{"SIDE"}, {"CENTER"}}, {{"CENTER"}, {}}}},
        Chain{"BOSS_039",
              range("WP", 3, 5),
              {{{"WP1", "WP2"}, range("WP", 3, 5)}, {range("WP", 3, 5), {}}}},
        Chain{"BOSS_11", {}, {{range("WP", 1, 3), {}, range("WP", 4, 6)}}},
        Chain{"BOSS_43",
              range("WP", 4, 9),
              {{range("WP", 1, 3), range("WP", 4, 6), range("WP", 7, 9)},
               {range("WP", 4, 6), range("WP", 7, 9)},
               {range("WP", 7, 9), {}}}},
        Chain{
            "BOSS_49",
            {"BODY_ENERGY"},
            {{range("PART_", 1, 31), {"BODY_ENERGY"}, {}}, {{"BODY_ENERGY"}, {}, {"BODY", "WP1"}}}},
        Chain{"BOSs_99",
              join(join(range("WP", 2, 4), range("WP", 8, 10)), range("WP", 14, 16)),
              {{{"WP1"}, range("WP", 2, 4), range("WP", 8, 10)},
               {range("WP", 5, 7), range("WP", 8, 10), range("WP", 14, 16)},
               {{"WP11"}, {"WP14"}, {"WP15", "WP16"}},
               {{"WP12", "WP13"}, {"WP15", "WP16"}}}}),
    [](const ::testing::TestParamInfo<Chain>& i) { return std::string(i.param.type); });

}  // namespace
