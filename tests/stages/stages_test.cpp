// The shipped stages: every stage scene builds from the stage table, runs headless without
// content errors and holds the objects that the behaviours find by name.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/content/library.h"
#include "tests/stages/stage_fixture.h"

using namespace stages;

TEST(StageContent, Validates) {
  std::ostringstream out;
  int errors = sky::content::validateContent(contentDir(), out);
  EXPECT_EQ(errors, 0) << out.str();
  std::cout << out.str().substr(out.str().rfind("content:")) ;
}
