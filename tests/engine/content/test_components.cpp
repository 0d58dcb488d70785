/*
 * Adds the content tests' component types to the engine's registry and builds the paths of their
 * fixture files under SKY_SOURCE_DIR.
 */
#include "tests/engine/content/test_components.h"

#include "tests/support/test_components.h"

namespace skytest {

void registerTestComponents() {
  sky::ComponentRegistry::add<TestTarget>();
  sky::ComponentRegistry::add<TestTargetChild>();
  sky::ComponentRegistry::add<TestKinds>();
}

std::string fixtureDir(const std::string& name) {
  return std::string(SKY_SOURCE_DIR) + "/tests/engine/content/fixtures/" + name;
}

}  // namespace skytest
