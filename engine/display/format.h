// Number formatting for texts shown to the player.
#pragma once

#include <string>

namespace sky {

/// A number in the format "N0": rounded to an integer, thousands separated by commas
/// (1234567.6 → "1,234,568", -1500 → "-1,500"). Non-finite values give "0".
std::string formatN0(double value);

}  // namespace sky
