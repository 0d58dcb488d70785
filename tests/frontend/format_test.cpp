/*
 * Checks formatN0 against a table: both half cases round away from zero (-999.5 gives -1,000), a
 * result of zero carries no minus sign, NaN and infinity give 0, and 1e30 is capped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/display/format.h"

TEST(FormatN0, RoundsAndGroupsThousands) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {12345.4, "12,345"},
      {12345.5, "12,346"},
      {999999.6, "1,000,000"},
      {1234567890, "1,234,567,890"},
      {-1500, "-1,500"},
      {-0.4, "0"},
      {-999.5, "-1,000"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {INFINITY, "0"},
      {1e30, "9,200,000,000,000,000,000"},
  };
  for (const Case& c : cases) EXPECT_EQ(sky::formatN0(c.value), c.text) << c.value;
}
