// What a route handler sees of a request and gives back, independent of the HTTP library: the
// path's captures, the query, the JSON body, the client's address and its bearer token.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace skyserver {

using json = nlohmann::json;

/// A refusal with its HTTP status and a reason for the caller (never a secret).
struct ApiError : std::runtime_error {
  ApiError(int status, const std::string& reason) : std::runtime_error(reason), status(status) {}
  int status;
};

struct ApiRequest {
  std::vector<std::string> captures;
  std::map<std::string, std::string> query;
  /// The parsed body (null when there is none).
  json body;
  std::string address;
  /// The bearer token of the Authorization header ("" when none).
  std::string token;

  /// The body's field `key` as text / whole number; ApiError 400 naming the field otherwise.
  std::string text(const char* key) const;
  std::optional<std::string> optionalText(const char* key) const;
  int64_t number(const char* key) const;
  std::optional<int64_t> optionalNumber(const char* key) const;
  /// The query's `key`, or `fallback`.
  std::string queryValue(const char* key, const std::string& fallback) const;
};

struct ApiResponse {
  int status = 200;
  json body = json::object();
};

}  // namespace skyserver
