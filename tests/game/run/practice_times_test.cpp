// The practice file's table: what it reads, what it skips, which times it keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/run/practice_times.h"

// One time in each mode goes through JSON and back, so a mode that is dropped or swapped shows up
// in the comparison of the whole table.
TEST(PracticeTimes, ReadsWhatItWritesAndRefusesWhatIsNoTable) {
  PracticeTimes t;
  t.normal[5] = 41.25;
  t.hard[119] = 130.5;
  PracticeTimes back;
  std::string error;
  ASSERT_TRUE(practiceTimesFromJson(practiceTimesToJson(t), back, error)) << error;
  EXPECT_EQ(back, t);

  // The copy handed in already holds times, so a reader that clears or half fills it before
  // refusing fails the comparison.
  for (const char* bad : {"", "[1, 2]", "{\"normal\": [1]}", "{\"hard\": 3", "null"}) {
    SCOPED_TRACE(bad);
    PracticeTimes out = t;
    EXPECT_FALSE(practiceTimesFromJson(bad, out, error));
    EXPECT_EQ(out, t) << "a refused text leaves the table";
  }
}

TEST(PracticeTimes, SkipsEntriesThatAreNoStageAndTime) {
  PracticeTimes out;
  std::string error, warnings;
  // A bad entry costs only itself: the text is still accepted and stage 7 is kept. 1e300 is a
  // finite number and is skipped all the same, so being finite is not enough for a time.
  ASSERT_TRUE(practiceTimesFromJson(
      R"({"normal": {"7": 12.5, "x": 3, "0": 4, "8": -1, "9": "fast", "10": 1e300}, "extra": 1})",
      out, error, &warnings));
  EXPECT_EQ(out.normal, (std::map<int, double>{{7, 12.5}}));
  EXPECT_TRUE(out.hard.empty());
  EXPECT_NE(warnings.find("\"x\""), std::string::npos);
  EXPECT_NE(warnings.find("\"10\""), std::string::npos);
}

TEST(PracticeTimes, KeepsOnlyAFasterTimeOfItsOwnMode) {
  PracticeTimes t;
  EXPECT_TRUE(t.offer(5, false, 40));
  EXPECT_FALSE(t.offer(5, false, 40));
  EXPECT_FALSE(t.offer(5, false, 41));
  EXPECT_TRUE(t.offer(5, false, 39.5));
  EXPECT_TRUE(t.offer(5, true, 60));
  // NaN compares false with any number, so a lone check for a slower time would let it through.
  EXPECT_FALSE(t.offer(5, false, std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(t.offer(5, false, 0));
  EXPECT_FALSE(t.offer(0, false, 10));
  EXPECT_EQ(t.best(5, false), 39.5);
  EXPECT_EQ(t.best(5, true), 60);
  EXPECT_FALSE(t.best(6, false));
}

TEST(PracticeTimes, Format) {
  EXPECT_EQ(formatPracticeTime(0), "0.00");
  EXPECT_EQ(formatPracticeTime(42.374), "42.37");
  // 59.999 becomes 60.00 at two decimals, so the rounding has to reach the minutes too; splitting
  // first would print 60 seconds.
  EXPECT_EQ(formatPracticeTime(59.999), "1:00.00");
  EXPECT_EQ(formatPracticeTime(62.5), "1:02.50");
}
