// The page's side of vibrations and sound: navigator.vibrate where the browser offers it, and
// the state of SDL's audio context (suspended until the first touch; web/index.html resumes it).
#include "frontend/device.h"

#include <emscripten.h>

// The bodies are JavaScript.
// clang-format off
EM_JS(void, sky_page_vibrate, (int pulse), {
  if (typeof skyPage !== 'undefined' && skyPage.vibrate) skyPage.vibrate(pulse);
});
EM_JS(int, sky_page_audio_running, (), {
  var a = Module['SDL2'] && Module['SDL2'].audioContext;
  return a && a.state === 'running' ? 1 : 0;
});
// clang-format on

namespace sky::frontend {

Haptics::Device deviceHaptics() {
  // The page knows each pulse's pattern (skyPage.vibrate: 0 a hit, 1 a boss's fall).
  return [](HapticPulse p) { sky_page_vibrate(static_cast<int>(p)); };
}

bool audioOutputRunning() {
  return sky_page_audio_running() != 0;
}

}  // namespace sky::frontend
