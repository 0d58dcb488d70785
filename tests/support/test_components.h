// The test-only components of a test executable.
#pragma once

namespace skytest {

/// Registers the components that the tests of one executable define for their scenes. The
/// executable's folder defines it where it has any; the test main calls it before the tests.
void registerTestComponents();

}  // namespace skytest
