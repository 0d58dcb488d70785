// Dates of the game services' records as text.
#pragma once

#include <cstdint>
#include <string>

/// A moment (milliseconds since 1970) as UTC text in the strftime `format`.
std::string utcText(int64_t ms, const char* format);
