#include "engine/display/format.h"

#include <cmath>
#include <cstdio>

namespace sky {

std::string formatN0(double value) {
  if (!std::isfinite(value)) return "0";
  // NOTE: rounds half away from zero, as the usual "N0" display does; values beyond the range
  // of long long are clamped rather than overflowing.
  double r = std::round(value);
  if (r >= 9.2e18) r = 9.2e18;
  if (r <= -9.2e18) r = -9.2e18;
  long long n = static_cast<long long>(r);
  bool negative = n < 0;
  unsigned long long u =
      negative ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  char digits[32];
  int len = std::snprintf(digits, sizeof digits, "%llu", u);
  std::string out;
  out.reserve(static_cast<size_t>(len + len / 3 + 1));
  if (negative) out.push_back('-');
  for (int i = 0; i < len; ++i) {
    if (i > 0 && (len - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace sky
