/*
 * Creates the singletons of the core tests and steps a world by game time.
 */
#include "tests/support/core_fixture.h"

namespace coretest {

sky::WorldConfig configFor(const TempFolder& folder) {
  sky::WorldConfig c;
  c.dataDir = folder.path();
  return c;
}

DataManager* addDataManager(sky::World& w) {
  w.platform().log().setEcho(false);
  return w.create("DataManager")->add<DataManager>();
}

StageContext* addStageContext(sky::World& w) {
  w.platform().log().setEcho(false);
  return w.create("EP_LV_MANAGER")->add<StageContext>();
}

void runGameSeconds(sky::World& w, float seconds) {
  double end = w.time().time + seconds;
  // The 1e-6 slack keeps rounding in the summed time from costing an extra frame; the guard ends
  // the loop if game time stands still.
  for (int guard = 0; w.time().time < end - 1e-6 && guard < 1000000; ++guard) w.tick();
}

}  // namespace coretest
