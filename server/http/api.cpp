/*
 * Reads typed fields from a parsed request, with the required readers built on the optional ones.
 * A missing field and a JSON null both come back as nothing, which text and number turn into a
 * 400. A wrong type is refused in either form, so a caller's default does not hide a malformed
 * value.
 */
#include "server/http/api.h"

namespace skyserver {

std::optional<std::string> ApiRequest::optionalText(const char* key) const {
  // Without a body the JSON is null, not an object, so the request is refused here even when the
  // field is optional.
  if (!body.is_object()) throw ApiError(400, "the body must be a JSON object");
  auto it = body.find(key);
  if (it == body.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw ApiError(400, std::string("\"") + key + "\" must be a string");
  return it->get<std::string>();
}

std::string ApiRequest::text(const char* key) const {
  auto v = optionalText(key);
  if (!v) throw ApiError(400, std::string("\"") + key + "\" is missing");
  return *v;
}

std::optional<int64_t> ApiRequest::optionalNumber(const char* key) const {
  if (!body.is_object()) throw ApiError(400, "the body must be a JSON object");
  auto it = body.find(key);
  if (it == body.end() || it->is_null()) return std::nullopt;
  // 5.0 is refused too, because the parser stores it as floating point.
  if (!it->is_number_integer())
    throw ApiError(400, std::string("\"") + key + "\" must be a whole number");
  // A number above the int64 range arrives as unsigned.
  if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX))
    throw ApiError(400, std::string("\"") + key + "\" is too large");
  return it->get<int64_t>();
}

int64_t ApiRequest::number(const char* key) const {
  auto v = optionalNumber(key);
  if (!v) throw ApiError(400, std::string("\"") + key + "\" is missing");
  return *v;
}

std::string ApiRequest::queryValue(const char* key, const std::string& fallback) const {
  auto it = query.find(key);
  return it == query.end() ? fallback : it->second;
}

}  // namespace skyserver
