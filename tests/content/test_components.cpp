/*
 * Registers the three test components under their class names, which scene files use, and builds
 * fixture paths from the source folder.
 */
#include "tests/content/test_components.h"

namespace skytest {

SKY_REGISTER_COMPONENT(TestTarget);
SKY_REGISTER_COMPONENT(TestTargetChild);
SKY_REGISTER_COMPONENT(TestKinds);

std::string fixtureDir(const std::string& name) {
  return std::string(SKY_SOURCE_DIR) + "/tests/content/fixtures/" + name;
}

}  // namespace skytest
