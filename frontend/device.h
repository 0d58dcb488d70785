// What the window's front end asks of the device beyond drawing and input: vibrations, and
// whether the sound output plays yet. The desktop's answers are in frontend/device.cpp, a
// browser page's in frontend/web/device.cpp.
#pragma once

#include "engine/platform/haptics.h"

namespace sky::frontend {

/// The device's vibration for the platform's haptics (none on the desktop: an empty device).
Haptics::Device deviceHaptics();

/// Whether the sound output plays now. A page's audio context is held until the player first
/// touches it (browsers allow sound only after a gesture); a desktop device plays from the start.
bool audioOutputRunning();

}  // namespace sky::frontend
