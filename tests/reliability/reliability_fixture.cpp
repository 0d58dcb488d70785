/*
 * Runs the stage simulator inside the test process: the options describe a headless, autoplayed
 * stage on a given data folder, the run returns its exit code and printed text, and the profile it
 * saved can then be read back from that folder.
 */
#include "tests/reliability/reliability_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/setup.h"
#include "app/simulate.h"
#include "engine/platform/platform.h"

namespace reltest {

sky::WorldConfig at(const skytest::TempFolder& folder) {
  sky::WorldConfig c;
  c.dataDir = folder.path();
  return c;
}

sky::app::Options stageRun(const std::string& scene, uint64_t seed, const std::string& dataDir) {
  sky::app::Options o;
  o.headless = true;
  o.autoplay = true;
  o.scene = scene;
  o.seed = seed;
  o.dataDir = dataDir;
  o.contentDir = sky::defaultContentFolder();
  return o;
}

int simulate(const sky::app::Options& options, std::string& output) {
  std::ostringstream out;
  int rc = sky::app::simulate(
      options,
      [&](sky::World& w, std::string& err) { return sky::app::setupWorld(w, options, err); }, out);
  output = out.str();
  return rc;
}

PlayerData savedProfile(const skytest::TempFolder& folder) {
  PlayerData p = defaultPlayerData();
  std::string error;
  // EXPECT is used because ASSERT works only in functions that return void.
  EXPECT_TRUE(playerDataFromJson(folder.read("save"), p, &error)) << error;
  return p;
}

}  // namespace reltest
