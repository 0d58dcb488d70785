// Base64 (RFC 4648, with padding) for bytes carried in JSON: the online saved games.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/game_services.h"

namespace sky {

/// `bytes` as base64 text.
std::string toBase64(const Bytes& bytes);
/// The bytes of base64 `text`; nothing when it is not well-formed base64.
std::optional<Bytes> fromBase64(std::string_view text);

}  // namespace sky
