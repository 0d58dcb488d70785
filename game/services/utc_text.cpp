/*
 * Formats a millisecond time as UTC, dropping the fraction of a second; a result of 64 bytes or
 * more comes out empty.
 */
#include "game/services/utc_text.h"

#include <ctime>

std::string utcText(int64_t ms, const char* format) {
  const std::time_t t = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  const size_t n = std::strftime(buf, sizeof buf, format, &tm);
  return std::string(buf, n);
}
