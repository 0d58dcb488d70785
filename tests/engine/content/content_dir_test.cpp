// Every scene and template shipped under content/ loads without a single error.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/content/library.h"
#include "engine/platform/platform.h"

TEST(ShippedContent, EveryFileValidates) {
  std::ostringstream out;
  int errors = sky::content::validateContent(sky::defaultContentFolder(), out);
  EXPECT_EQ(errors, 0) << out.str();
}
