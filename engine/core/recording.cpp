#include "engine/core/recording.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/bounded_input.h"

namespace sky {

std::string Recording::toJson() const {
  // Frames are stored compactly as [pressed, x, y, keys] with runs of equal frames merged into
  // [count, pressed, x, y, keys].
  nlohmann::json runs = nlohmann::json::array();
  for (size_t i = 0; i < frames.size();) {
    size_t j = i + 1;
    while (j < frames.size() && frames[j] == frames[i]) ++j;
    const InputFrame& f = frames[i];
    runs.push_back(
        {j - i, f.pointer.pressed ? 1 : 0, f.pointer.position.x, f.pointer.position.y, f.keys});
    i = j;
  }
  nlohmann::ordered_json j;
  j["scene"] = scene;
  j["hard"] = hard;
  j["seed"] = seed;
  if (!profile.empty()) j["profile"] = profile;
  // Written only when not the defaults, so a default run's recording reads as before.
  if (hands != HandSettings{})
    j["hands"] = {{"pauseSide", hands.pauseLeft ? "left" : "right"},
                  {"steer", hands.followFinger ? "follow" : "relative"},
                  {"fingerOffset", hands.fingerOffset}};
  if (watchable) j["watchable"] = true;
  j["finalHash"] = std::to_string(finalHash);
  j["frames"] = runs;
  // NOTE: a scene name that is not UTF-8 (a command line) is replaced rather than thrown on.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {

// A recording nests three deep (the record, its frame list, one run).
constexpr int kMaxRecordingDepth = 8;

// A whole number from 0 to `top` (a fraction or a value out of range is not one: converting it
// would be undefined).
bool wholeNumber(const nlohmann::json& v, uint64_t top, uint64_t& out) {
  if (!v.is_number_unsigned() || v.get<uint64_t>() > top) return false;
  out = v.get<uint64_t>();
  return true;
}

bool finiteFloat(const nlohmann::json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

// Most a finger offset may be: a third of the reference screen's height.
constexpr float kMaxFingerOffset = 400.f;

// The "hands" object of a recording; false with `error` set when it is not one.
bool readHands(const nlohmann::json& j, HandSettings& out, std::string& error) {
  error =
      "the hands settings are not {pauseSide left or right, steer relative or follow, "
      "fingerOffset 0 .. 400}";
  if (!j.is_object()) return false;
  const std::string side = j.value("pauseSide", std::string("right"));
  const std::string steer = j.value("steer", std::string("relative"));
  if ((side != "left" && side != "right") || (steer != "relative" && steer != "follow"))
    return false;
  float offset = 0.f;
  if (j.contains("fingerOffset") &&
      (!finiteFloat(j["fingerOffset"], offset) || offset < 0.f || offset > kMaxFingerOffset))
    return false;
  out.pauseLeft = side == "left";
  out.followFinger = steer == "follow";
  out.fingerOffset = offset;
  error.clear();
  return true;
}

}  // namespace

bool Recording::fromJson(const std::string& text, Recording& out, std::string& error) {
  if (text.empty()) {
    error = "the file is empty";
    return false;
  }
  if (jsonTooDeepAt(text, kMaxRecordingDepth) != std::string_view::npos) {
    error = "not a recording (nested more than " + std::to_string(kMaxRecordingDepth) + " deep)";
    return false;
  }
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    error = e.byte >= text.size()
                ? "truncated: the text ends after " + std::to_string(text.size()) +
                      " bytes, before the recording is complete"
                : "not a recording (invalid JSON at byte " + std::to_string(e.byte) + ")";
    return false;
  } catch (const nlohmann::json::exception&) {
    error = "not a recording (a number is out of range)";
    return false;
  }
  if (!j.is_object()) {
    error = "not a recording (not a JSON object)";
    return false;
  }
  try {
    Recording r;
    r.scene = j.at("scene").get<std::string>();
    r.hard = j.value("hard", false);
    if (!wholeNumber(j.at("seed"), UINT64_MAX, r.seed)) {
      error = "the seed is not a whole number";
      return false;
    }
    r.profile = j.value("profile", std::string());
    if (j.contains("hands") && !readHands(j["hands"], r.hands, error)) return false;
    if (j.contains("watchable")) {
      if (!j["watchable"].is_boolean()) {
        error = "watchable is not true or false";
        return false;
      }
      r.watchable = j["watchable"].get<bool>();
    }
    r.finalHash = std::stoull(j.at("finalHash").get<std::string>());
    size_t total = 0;
    for (const auto& run : j.at("frames")) {
      uint64_t count = 0, pressed = 0, keys = 0;
      if (!run.is_array() || run.size() != 5 || !wholeNumber(run[0], UINT64_MAX, count) ||
          !wholeNumber(run[1], 1, pressed) || !wholeNumber(run[4], UINT8_MAX, keys)) {
        error = "a frame run is not [count, pressed 0 or 1, x, y, keys 0 .. 255]";
        return false;
      }
      if (count > kMaxRecordedFrames - total) {
        error = "claims more than " + std::to_string(kMaxRecordedFrames) +
                " frames (ten hours of play)";
        return false;
      }
      total += static_cast<size_t>(count);
      InputFrame f;
      f.pointer.pressed = pressed != 0;
      if (!finiteFloat(run[2], f.pointer.position.x) ||
          !finiteFloat(run[3], f.pointer.position.y)) {
        error = "a frame's pointer position is not a number";
        return false;
      }
      f.keys = static_cast<uint8_t>(keys);
      r.frames.insert(r.frames.end(), static_cast<size_t>(count), f);
    }
    out = std::move(r);
    return true;
  } catch (const std::exception& e) {
    error = std::string("not a recording (") + e.what() + ")";
    return false;
  }
}

bool Recording::readFile(const std::string& path, Recording& out, std::string& error) {
  std::optional<std::string> text = readRegularFile(path, kMaxRecordingBytes, &error);
  return text && fromJson(*text, out, error);
}

bool InputPlayer::feed(Input& in) {
  // At the end, the Input keeps the last state it was given.
  if (pos_ >= rec_.frames.size()) return false;
  const InputFrame& f = rec_.frames[pos_++];
  in.setPointer(f.pointer.pressed, f.pointer.position);
  // Same bit order as Input::keyBits: 5 holds keys 0 and 2.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k)
    in.setKey(static_cast<Key>(k), (f.keys >> k) & 1);
  return true;
}

}  // namespace sky
