/*
 * Fixed desktop answers: no vibration device, and sound output already running.
 */
#include "frontend/device.h"

namespace sky::frontend {

Haptics::Device deviceHaptics() {
  return {};
}

bool audioOutputRunning() {
  return true;
}

}  // namespace sky::frontend
