// The JSON types of content files: key order is kept as written.
#pragma once

#include <nlohmann/json.hpp>

namespace sky::content {

/// Parsed content (key order as in the file, numbers as double).
using Json = nlohmann::ordered_json;

/// JSON written by dumps: floats as float so that values print as short as they read.
using DumpJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                      std::int64_t, std::uint64_t, float>;

/// Short description of a value for error messages ("string \"abc\"", "number 3", ...).
std::string describe(const Json& v);

/// True for a number a float can hold (finite, within the float range).
bool isFloatNumber(const Json& v);

/// A number as content values carry it: a whole number within ±9e15 as an integer (so that it
/// fills int fields), anything else as a double.
Json numberValue(double d);

/// Text of a value as it appears inside a string (numbers without trailing zeros).
std::string valueText(const Json& v);

}  // namespace sky::content
