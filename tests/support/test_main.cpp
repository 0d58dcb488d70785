// The main of every test executable: registers the engine's and the game's components, and the
// test-only components of the executable, then runs the tests.
#include <gtest/gtest.h>

#include "engine/content/components.h"
#include "game/components.h"
#include "tests/support/test_components.h"

namespace skytest {
// An executable without test-only components of its own keeps this empty list.
[[gnu::weak]] void registerTestComponents() {}
}  // namespace skytest

int main(int argc, char** argv) {
  sky::registerEngineComponents();
  registerGameComponents();
  skytest::registerTestComponents();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
