// The browser build draws only into its page: no offscreen drawing, screenshots or contact
// sheets (they need EGL; the desktop build makes them).
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "frontend/frontend.h"
#include "frontend/model_sheet.h"

namespace sky::frontend {

bool renderOffscreen(World&, int, int, std::vector<uint8_t>&) {
  return false;
}

bool renderScreenshot(World& world, const std::string& png, int, int) {
  world.log("screenshot: " + png + " not written: the browser build draws only into its page");
  return false;
}

bool offscreenAvailable() {
  return false;
}

void releaseOffscreen() {}

bool writeContactSheet(World&, const std::vector<std::string>&, const std::string&,
                       std::string& error) {
  error = "the browser build draws only into its page";
  return false;
}

}  // namespace sky::frontend
