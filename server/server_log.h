// The server's log: one line at a time on standard error. Lines never carry a token, a device
// secret, a link code or a saved game's content; callers pass only what an operator needs.
#pragma once

#include <string_view>

namespace skyserver {

/// Writes one line with a UTC time stamp.
void logLine(std::string_view line);

}  // namespace skyserver
