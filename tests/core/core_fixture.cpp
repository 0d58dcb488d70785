/*
 * Sets up worlds over a temporary data folder for the core tests. A folder is made first and
 * passed through configFor to one or more worlds, so it must outlive them; the add functions then
 * put single managers into a world.
 */
#include "tests/core/core_fixture.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace coretest {

TempFolder::TempFolder() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "skyfold-core-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so the path is copied only after the call.
  if (!mkdtemp(tmpl.data())) std::abort();
  path_ = tmpl;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void TempFolder::write(const std::string& name, const std::string& text) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out << text;
}

sky::WorldConfig configFor(const TempFolder& folder) {
  sky::WorldConfig c;
  c.dataDir = folder.path();
  return c;
}

DataManager* addDataManager(sky::World& w) {
  w.platform().log().setEcho(false);
  return w.create("DataManager")->add<DataManager>();
}

EP_LV_MANAGER* addStageContext(sky::World& w) {
  w.platform().log().setEcho(false);
  return w.create("EP_LV_MANAGER")->add<EP_LV_MANAGER>();
}

void runGameSeconds(sky::World& w, float seconds) {
  double end = w.time().time + seconds;
  // The guard ends the loop after a million frames if game time stands still, for example while
  // paused.
  for (int guard = 0; w.time().time < end - 1e-6 && guard < 1000000; ++guard) w.tick();
}

}  // namespace coretest
